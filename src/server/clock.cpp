#include "server/clock.h"

#include <fmt/chrono.h>

#include <ctime>

namespace torimel::server {
namespace {

std::tm localCalendar(Moment moment) {
  return fmt::gmtime(static_cast<std::time_t>(moment.after(moment.localOffset).seconds()));
}

}  // namespace

std::int64_t Moment::day() const {
  return std::chrono::floor<std::chrono::days>(utc + localOffset).time_since_epoch().count();
}

Moment systemTime() {
  const std::time_t now = std::time(nullptr);
  return {std::chrono::sys_seconds{std::chrono::seconds{now}},
          std::chrono::seconds{fmt::localtime(now).tm_gmtoff}};
}

std::string isoText(Moment moment) {
  const auto minutes = moment.localOffset.count() / 60;
  const std::string zone = minutes == 0 ? "Z"
                                        : fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+',
                                                      std::abs(minutes) / 60, std::abs(minutes) % 60);
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.000{}", localCalendar(moment), zone);
}

// The year follows the time of day in an element of its own, where a reader of the month, the day and the
// time alone does not look.
std::string clockPage(Moment moment) {
  const std::tm local = localCalendar(moment);
  return fmt::format("<html><body>{}-{}/{:%H:%M:%S}<time>{:%Y}</time></body></html>\n", local.tm_mon + 1,
                     local.tm_mday, local, local);
}

}  // namespace torimel::server
