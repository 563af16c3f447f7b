// Whole dates of the server's clock. The store, and the clock page of an older server, name a month and a day
// but no year: these find the year, and say what a later date resets.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace torimel {

// The note beside the store that holds the date of the latest moment seen, as "2026-03-10". It is committed
// with the values that it dates, and goes with them when a load replaces them.
inline constexpr std::string_view kCalendarNote = "calendar";

// Two clocks may differ by this much (another device's, in another time zone; a server's put right). A clock
// further behind the latest moment seen is taken as right: the moment came from a clock that ran ahead.
inline constexpr std::chrono::days kClocksApart{2};

// A moment of the server's clock: the date, and the seconds since its midnight. A running game counts on past
// midnight until the clock is read again.
struct ClockMoment {
  std::chrono::sys_days date;
  double seconds = 0;

  double sinceEpoch() const;
  // The same moment, with fewer seconds than a day.
  ClockMoment settled() const;
};

// The store, and the clock page of an older server, name a month and a day but no year. The latest moment
// seen lies before the clock, and the clock after the latest moment seen, either by a day or two at most the
// other way, where two clocks differ a little (another device's, in another time zone; a server's put right).
// The date of this month and day last before `clock`, and the one first after `seen`.
std::optional<std::chrono::sys_days> dateBefore(int month, int day, std::chrono::sys_days clock);
std::optional<std::chrono::sys_days> dateAfter(int month, int day, std::chrono::sys_days seen);

// "2026-03-10", and back.
std::string dateText(std::chrono::sys_days date);
std::optional<std::chrono::sys_days> readDate(std::string_view text);

struct Resets {
  bool day = false, week = false, month = false;
};

// A later date begins a day, and perhaps a week (the 1st to the 7th, the 8th to the 14th, the 15th to the
// 21st, the 22nd to the end) and a month, whatever days were skipped; an earlier one begins nothing.
Resets resetsBetween(std::chrono::sys_days seen, std::chrono::sys_days now);

}  // namespace torimel
