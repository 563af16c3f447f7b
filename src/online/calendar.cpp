/*
 * Does date arithmetic on whole days, so that two dates compare and subtract directly. A month and
 * a day get their year from a search outward from a known date, and a date that does not exist
 * comes back as an empty result rather than a nearby day.
 */
#include "online/calendar.h"

#include <fmt/format.h>

#include <cmath>

#include "online/parsing.h"
#include "online/server_pages.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::optional<sys_days> dateOf(int year, int month, int day) {
  const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  if (!date.ok()) return {};
  return sys_days(date);
}

// The first date of this month and day that lies, give or take kClocksApart, on the side of `from` that
// `step` points to, looking a year at a time that way; a leap day may be eight years off.
std::optional<sys_days> firstDateFrom(int month, int day, sys_days from, int step) {
  const int year = static_cast<int>(year_month_day(from).year());
  // Starts one year on the far side, for clocks that differ around New Year: the 1st of January
  // before 2025-12-31 is tried in 2026 first, and accepted as only one day ahead.
  for (int candidate = year - step; candidate != year + 9 * step; candidate += step) {
    const auto date = dateOf(candidate, month, day);
    if (date && (*date - from) * step >= -kClocksApart) return date;
  }
  return {};
}

unsigned weekOfMonth(year_month_day date) {
  // The 29th to the 31st would give 4, and are held in the fourth week, 3.
  return std::min(3u, (static_cast<unsigned>(date.day()) - 1) / 7);
}

}  // namespace

double ClockMoment::sinceEpoch() const {
  return static_cast<double>(date.time_since_epoch().count()) * kSecondsPerDay + seconds;
}

ClockMoment ClockMoment::settled() const {
  // Rounding down also settles a negative count: -10 seconds becomes the day before, at 86390.
  const double days = std::floor(seconds / kSecondsPerDay);
  return {date + std::chrono::days(static_cast<int>(days)), seconds - days * kSecondsPerDay};
}

std::optional<sys_days> dateBefore(int month, int day, sys_days clock) {
  return firstDateFrom(month, day, clock, -1);
}

std::optional<sys_days> dateAfter(int month, int day, sys_days seen) {
  return firstDateFrom(month, day, seen, 1);
}

std::string dateText(sys_days date) {
  const year_month_day whole(date);
  return fmt::format("{}-{:02}-{:02}", static_cast<int>(whole.year()), static_cast<unsigned>(whole.month()),
                     static_cast<unsigned>(whole.day()));
}

std::optional<sys_days> readDate(std::string_view text) {
  // Each takeUpTo removes what it returns from `text`, so the order matters and the day is what
  // remains.
  const auto year = parseNumber<int>(takeUpTo(text, "-").value_or(""));
  const auto month = parseNumber<int>(takeUpTo(text, "-").value_or(""));
  const auto day = parseNumber<int>(text);
  if (!year || !month || !day) return {};
  return dateOf(*year, *month, *day);
}

Resets resetsBetween(sys_days seen, sys_days now) {
  if (now <= seen) return {};
  const year_month_day before(seen), after(now);
  // A new month forces a new week, since the 3rd of March and the 3rd of April share a week
  // number.
  const bool month = after.year() != before.year() || after.month() != before.month();
  return {.day = true, .week = month || weekOfMonth(after) != weekOfMonth(before), .month = month};
}

}  // namespace torimel
