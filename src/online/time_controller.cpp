#include "online/time_controller.h"

#include "online/cloud_save.h"
#include "online/live/ad_controller.h"
#include "online/parsing.h"
#include "online/rankings.h"
#include "online/rest_reward.h"
#include "online/service.h"
#include "platform/log.h"
#include "platform/side_note.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr float kTickSeconds = 5, kClockRetrySeconds = 30;
constexpr float kFirstAutosaveSeconds = 10, kAutosaveSeconds = 1800;
// Within one day, only a longer absence earns a rest reward.
constexpr float kShortAbsence = 333;

// The note beside the store that holds the year of the latest moment seen, as "2026-03-10".
constexpr std::string_view kCalendarNote = "calendar";

using std::chrono::sys_days;
using std::chrono::year_month_day;

// A moment of the server's clock: the date, and the seconds since its midnight. A running game counts on past
// midnight until the clock is read again.
struct Moment {
  sys_days date;
  double seconds = 0;

  double sinceEpoch() const {
    return static_cast<double>(date.time_since_epoch().count()) * kSecondsPerDay + seconds;
  }
  // The same moment, with fewer seconds than a day.
  Moment settled() const {
    const double days = std::floor(seconds / kSecondsPerDay);
    return {date + std::chrono::days(static_cast<int>(days)), seconds - days * kSecondsPerDay};
  }
};

// The date of this month and day that lies nearest to `near`, for a page or a store that names no year.
std::optional<sys_days> nearestDate(int month, int day, sys_days near) {
  const int year = static_cast<int>(year_month_day(near).year());
  std::optional<sys_days> nearest;
  for (const int candidate : {year - 1, year, year + 1}) {
    const year_month_day date{std::chrono::year(candidate), std::chrono::month(month), std::chrono::day(day)};
    if (date.ok() && (!nearest || abs(sys_days(date) - near) < abs(*nearest - near)))
      nearest = sys_days(date);
  }
  return nearest;
}

std::optional<year_month_day> readDate(std::string_view text) {
  const auto year = parseNumber<int>(takeUpTo(text, "-").value_or("")),
             month = parseNumber<int>(takeUpTo(text, "-").value_or("")), day = parseNumber<int>(text);
  if (!year || !month || !day) return {};
  const year_month_day date{std::chrono::year(*year), std::chrono::month(*month), std::chrono::day(*day)};
  return date.ok() ? std::optional(date) : std::nullopt;
}

// The latest moment that the game has seen, or nothing before the first reading of the clock. The store keeps
// its month, day and time of day, and the note its year. A note that does not match the store (it was lost,
// or another device's copy was loaded) gives way to the year that brings the date nearest to `near`.
std::optional<Moment> latestSeen(const std::string& note, sys_days near) {
  const auto month = parseNumber<int>(data.nowmonth()), day = parseNumber<int>(data.nowdate());
  if (!month || !day) return {};
  const auto noted = readDate(note);
  const auto date = noted && static_cast<unsigned>(noted->month()) == static_cast<unsigned>(*month) &&
                            static_cast<unsigned>(noted->day()) == static_cast<unsigned>(*day)
                        ? std::optional(sys_days(*noted))
                        : nearestDate(*month, *day, near);
  if (!date) return {};
  return Moment{*date, data.lastplaytime()};
}

struct Resets {
  bool day = false, week = false, month = false;
};

// The weeks of a month begin on the 1st, the 8th, the 15th and the 22nd.
unsigned weekOfMonth(year_month_day date) {
  return std::min(3u, (static_cast<unsigned>(date.day()) - 1) / 7);
}

// A later date begins a day, and perhaps a week and a month, whatever days were skipped; an earlier one
// begins nothing.
Resets resetsBetween(sys_days seen, sys_days now) {
  if (now <= seen) return {};
  const year_month_day before(seen), after(now);
  const bool month = after.year() != before.year() || after.month() != before.month();
  return {.day = true, .week = month || weekOfMonth(after) != weekOfMonth(before), .month = month};
}

sys_days todayHere() { return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()); }

void clear(const Family<Saved<int>>& family) {
  for (Saved<int>& value : family) value = 0;
}

}  // namespace

void TimeController::onEnable() {
  data.ongameindex = 0;
  start(keepTime());
}

// Each round is one reading of the clock, and the ticks from there to midnight.
Routine TimeController::keepTime() {
  const std::int64_t firstFrame = scene().frame();
  for (bool arriving = true;;) {
    auto page = clients().connection.getPage(wire::kClockPage);
    do co_await nextFrame();
    while (!page.poll());
    const auto now = page.ok() ? ServerClockPage::parse(page.reply().body) : std::nullopt;
    if (!now) {
      logging::warning("The server's clock cannot be read");
      co_await waitSeconds(kClockRetrySeconds);
      continue;
    }
    std::optional<float> secondsHere;
    if (std::exchange(arriving, false)) secondsHere = std::floor(scene().secondsSince(firstFrame));
    sync(*now, secondsHere);

    // The time of day stays past midnight until the new date is known. Were it wound back under the old
    // date, a game closed meanwhile would count a whole day away.
    Timer saving = start(autosave());
    while (data.lastplaytime() < kSecondsPerDay) {
      co_await waitSeconds(kTickSeconds);
      tictoc();
    }
    saving.cancel();
  }
}

// Time away is the time since the latest moment seen. A clock behind that moment pays nothing and resets
// nothing, and the game goes on from that moment by its own count.
void TimeController::sync(const ServerClockPage& page, std::optional<float> secondsHere) {
  const SideNote note = SideNote::besideStore(kCalendarNote);
  const std::string noted = note.read();
  const std::optional<Moment> seen = latestSeen(noted, page.date().value_or(todayHere()));
  // An older server's page names no year.
  const auto date =
      page.date() ? page.date() : nearestDate(page.month, page.day, seen ? seen->date : todayHere());
  if (!date) return logging::warning("The server's clock gives a date that no year near this one has");

  const Moment clock{*date, page.seconds};
  const double since = seen ? clock.sinceEpoch() - seen->sinceEpoch() : 0;
  const Moment now = since < 0 ? seen->settled() : clock;
  const float away = secondsHere ? std::max(0.0f, static_cast<float>(since) - *secondsHere) : 0;
  const Resets resets =
      seen ? resetsBetween(seen->date, now.date) : Resets{.day = true, .week = true, .month = true};

  if (secondsHere && seen && since > 0 && (resets.day || away > kShortAbsence))
    RestReward::Instance().changerestrewardpanel(away);
  if (resets.month) resetmonthindex();
  if (resets.day) {
    if (resets.week) resetweekindex();
    resetdailyindex();
    data.ongameindex = 1;
    hub().checknoticeall();
  }
  checkadbuffcooltime(away);
  checkaddiacooltime(away);

  const year_month_day day(now.date);
  const auto month = static_cast<unsigned>(day.month()), dayOfMonth = static_cast<unsigned>(day.day());
  data.nowdate = std::to_string(dayOfMonth);
  data.nowmonth = std::to_string(month);
  data.lastplaytime = static_cast<float>(now.seconds);
  const std::string whole = fmt::format("{}-{:02}-{:02}", static_cast<int>(day.year()), month, dayOfMonth);
  if (whole != noted) note.write(whole);
}

void TimeController::tictoc() {
  const float time = data.lastplaytime();
  const int third = time < kSecondsPerDay / 3 ? 1 : time < kSecondsPerDay * 2 / 3 ? 2 : 3;
  if (data.tokenindex() < third) {
    cloud().refreshtoken();
    data.tokenindex = third;
  }
  if (BackEndRankingpanel::slotNow() != data.rankupdatetime())
    BackEndRankingpanel::Instance().updateranking();
  data.lastplaytime += kTickSeconds;
  countPlayTime(kTickSeconds);
}

Routine TimeController::autosave() {
  co_await waitSeconds(kFirstAutosaveSeconds);
  while (true) {
    savedata();
    co_await waitSeconds(kAutosaveSeconds);
  }
}

void TimeController::savedata() {
  checkStatus();
  cloud().saveall();
}

Routine TimeController::readStatusPage() {
  auto page = clients().connection.getPage(wire::kStatusPage);
  do co_await nextFrame();
  while (!page.poll());
  if (!page.ok()) co_return;
  if (const auto record = cloud().deviceRecord(); record && record->banned) {
    banpanel->show();
    co_return;
  }
  cloud().checktoken();
  showStatus(parseUpdateCheck(page.reply().body));
}

void TimeController::resetdailyindex() {
  if (data.eventcnfcprcount() < kAttendanceDays) data.eventcnfcprcount += 1;
  data.eventsoulstonedeongeonkeycount = 0;
  data.deongeon5level = 0;
  data.tokenindex = 0;
  for (DailyMissionKeys& mission : data.dailymission) mission.index = 0;
  clear(data.pass[0].freeindex);
  clear(data.pass[0].pritierindex);
}

void TimeController::resetweekindex() {
  data.packagecount[2] = 0;
  data.packagecount[3] = 0;
}

void TimeController::resetmonthindex() {
  data.eventtreasuretotalcount = 0;
  clear(data.eventtreasureindex);
  clear(data.packagecount);
}

void TimeController::checkadbuffcooltime(float time) {
  countDown(data.adbuffcooltime, time);
  AdController::Instance().startbufcooltimecor();
}

void TimeController::checkaddiacooltime(float time) {
  countDown(data.addiacooltime, time);
  AdController::Instance().startdiacooltimecor();
}

}  // namespace torimel
