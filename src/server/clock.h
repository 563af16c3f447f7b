// The service's time. Its days begin at the local midnight of the machine that it runs on.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace torimel::server {

struct Moment {
  std::chrono::sys_seconds utc;
  std::chrono::seconds localOffset{0};

  // The forms in which the database keeps times and local days.
  std::int64_t seconds() const { return utc.time_since_epoch().count(); }
  std::int64_t day() const;

  Moment after(std::chrono::seconds span) const { return {utc + span, localOffset}; }
};

using Clock = std::function<Moment()>;

Moment systemTime();

// The local time as "2026-03-10T09:00:00.000+09:00".
std::string isoText(Moment moment);

// The page from which the game reads the local date and time of day: "3-10/09:00:00<time>2026</time>".
std::string clockPage(Moment moment);

}  // namespace torimel::server
