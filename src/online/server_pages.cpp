#include "online/server_pages.h"

#include <chrono>

#include "online/parsing.h"
#include "wire/messages.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr int kFirstUpdateStatus = 99;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::optional<int> takeNumber(std::string_view& text, std::string_view mark, int least, int most) {
  const auto number = parseNumber<int>(trimmed(takeUpTo(text, mark).value_or("")));
  return number >= least && number <= most ? number : std::nullopt;
}

// An older server breaks its clock page into lines, which say nothing. They go in one pass, so that a page
// made of nothing else costs no more than its length.
std::string withoutBreaks(std::string_view page) {
  constexpr std::string_view kBreak = "<br />";
  std::string text;
  text.reserve(page.size());
  for (std::size_t at = 0; at <= page.size();) {
    const auto place = std::min(page.find(kBreak, at), page.size());
    text.append(page.substr(at, place - at));
    at = place + kBreak.size();
  }
  return text;
}

}  // namespace

std::optional<ServerClockPage> ServerClockPage::parse(std::string_view page) {
  if (page.size() > wire::kMaxPageBytes) return {};
  const std::string plain = withoutBreaks(page);
  std::string_view text = plain;
  if (!takeUpTo(text, "<body>")) return {};
  const auto month = takeNumber(text, "-", 1, 12), day = takeNumber(text, "/", 1, 31);
  const auto hour = takeNumber(text, ":", 0, 23), minute = takeNumber(text, ":", 0, 59);
  const auto second = takeNumber(text, "<", 0, 59);
  if (!month || !day || !hour || !minute || !second) return {};
  ServerClockPage clock{*month, *day, static_cast<float>(*hour * 3600 + *minute * 60 + *second)};
  // The year, where the page gives one, makes the date whole; a date that the year does not have is no date.
  constexpr std::string_view kYear = "time>";
  if (text.starts_with(kYear)) {
    text.remove_prefix(kYear.size());
    clock.year = takeNumber(text, "<", 1, 9999);
    if (!clock.year || !clock.date()) return {};
  }
  return clock;
}

std::optional<std::chrono::sys_days> ServerClockPage::date() const {
  if (!year) return {};
  const std::chrono::year_month_day whole{std::chrono::year(*year), std::chrono::month(month),
                                          std::chrono::day(day)};
  if (!whole.ok()) return {};
  return whole;
}

UpdateCheckReply parseUpdateCheck(std::string_view page) {
  const auto status = parseNumber<long long>(trimmed(page));
  if (!status) return UpdateCheckReply::Unreadable;
  if (*status >= kFirstUpdateStatus) return UpdateCheckReply::UpdateRequired;
  return *status == 0 ? UpdateCheckReply::Maintenance : UpdateCheckReply::Open;
}

void ServicePanels::showStatus(UpdateCheckReply reply) const {
  if (reply == UpdateCheckReply::Unreadable) return;
  serverpanel->show(reply == UpdateCheckReply::Maintenance);
  if (reply == UpdateCheckReply::UpdateRequired) updatepanel->show();
}

}  // namespace torimel
