/*
 * Compares the calendar functions with tables of worked dates, without a running game. The tables
 * hold dates as text, which on() turns into days; its value() throws on a date that cannot be
 * read, so a mistyped row fails the test.
 */
#include "online/calendar.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace torimel {
namespace {

using std::chrono::sys_days;

sys_days on(std::string_view date) { return readDate(date).value(); }

// The store, and the page of an older server, name no year. The store's date is the latest moment seen, which
// lies before the clock; the page's is the clock, which lies after the latest moment seen; either may lie a
// day or two the other way.
TEST(Calendar, GivesAMonthAndADayAYear) {
  // The leeway is two days: by March 10, March 12 still counts as this year's for dateBefore, but
  // March 13 falls back to 2025. dateAfter mirrors this with March 8 and 7. February 29 goes to
  // the nearest leap year on its side, and as 2100 is none, 2097 leads on to 2104.
  const struct {
    int month, day;
    const char *date, *before, *after;
  } cases[] = {
      {3, 10, "2026-03-10", "2026-03-10", "2026-03-10"},  {3, 12, "2026-03-10", "2026-03-12", "2026-03-12"},
      {3, 13, "2026-03-10", "2025-03-13", "2026-03-13"},  {3, 8, "2026-03-10", "2026-03-08", "2026-03-08"},
      {3, 7, "2026-03-10", "2026-03-07", "2027-03-07"},   {12, 31, "2027-01-01", "2026-12-31", "2026-12-31"},
      {1, 1, "2026-12-31", "2027-01-01", "2027-01-01"},   {9, 11, "2026-03-10", "2025-09-11", "2026-09-11"},
      {10, 12, "2026-03-10", "2025-10-12", "2026-10-12"}, {2, 29, "2027-03-01", "2024-02-29", "2028-02-29"},
      {2, 29, "2097-03-01", "2096-02-29", "2104-02-29"}};
  for (const auto& [month, day, date, before, after] : cases) {
    SCOPED_TRACE(fmt::format("{}-{} by {}", month, day, date));
    EXPECT_EQ(dateBefore(month, day, on(date)), on(before));
    EXPECT_EQ(dateAfter(month, day, on(date)), on(after));
  }
  EXPECT_FALSE(dateBefore(2, 30, on("2026-03-10")));
  EXPECT_FALSE(dateAfter(2, 30, on("2026-03-10")));
  for (const char* bad : {"", "2026-3", "2026-02-29", "2026-13-01", "year-03-10"})
    EXPECT_FALSE(readDate(bad));
  // A month of one digit can be read, but is written with two.
  EXPECT_EQ(dateText(on("2028-2-29")), "2028-02-29");
}

TEST(Calendar, ALaterDateResetsItsDayWeekAndMonthWhateverWasSkipped) {
  // Weeks begin on Sunday: March 7, 2026 is a Saturday, so the 8th resets the week. A new month
  // resets the week too, even in midweek, as from March 31 to April 1. The same or an earlier date
  // resets nothing, and the same month a year later counts as a new one.
  const struct {
    const char *seen, *now;
    bool day, week, month;
  } cases[] = {
      {"2026-03-10", "2026-03-10", false, false, false}, {"2026-03-11", "2026-03-10", false, false, false},
      {"2026-04-01", "2026-03-31", false, false, false}, {"2026-03-08", "2026-03-14", true, false, false},
      {"2026-03-07", "2026-03-08", true, true, false},   {"2026-03-07", "2026-03-09", true, true, false},
      {"2026-03-21", "2026-03-22", true, true, false},   {"2026-03-22", "2026-03-31", true, false, false},
      {"2026-03-31", "2026-04-01", true, true, true},    {"2026-03-10", "2027-03-10", true, true, true},
      {"2026-03-03", "2026-04-02", true, true, true},
  };
  for (const auto& [seen, now, day, week, month] : cases) {
    const Resets resets = resetsBetween(on(seen), on(now));
    EXPECT_EQ(std::tuple(resets.day, resets.week, resets.month), std::tuple(day, week, month))
        << seen << " to " << now;
  }
}

TEST(Calendar, AMomentPastMidnightSettlesOnTheNextDay) {
  // Seven seconds past the end of February 28 become second 7 of March 1, the same moment since
  // the epoch.
  const ClockMoment late{on("2026-02-28"), 86400 + 7};
  EXPECT_EQ(late.settled().date, on("2026-03-01"));
  EXPECT_EQ(late.settled().seconds, 7);
  EXPECT_EQ(late.settled().sinceEpoch(), late.sinceEpoch());
  const ClockMoment evening{on("2028-02-28"), 23 * 3600}, morning{on("2028-03-01"), 9 * 3600};
  // One hour is left of February 28, the leap day adds 24, and the morning 9.
  EXPECT_EQ(morning.sinceEpoch() - evening.sinceEpoch(), 34 * 3600);
}

}  // namespace
}  // namespace torimel
