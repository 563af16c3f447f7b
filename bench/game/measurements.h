// The measurements of how light the game is. Each prints its figures beside their goals and says whether all
// were met. Memory is counted for the whole process, so a process takes only one of them.
#pragma once

#include <ctime>
#include <string_view>

namespace torimel {

inline constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

bool measureSpeed();
bool measureDay();
bool measureBattleFrame();
bool measureHostileServer();
// These three need a display.
bool measureTour();
bool measureRest();
bool measureLaunch();

// Counts from its making, on the wall clock or one of the CPU's.
class Stopwatch final {
 public:
  explicit Stopwatch(clockid_t clock = CLOCK_MONOTONIC) : clock_(clock), start_(now()) {}

  double seconds() const { return now() - start_; }
  double milliseconds() const { return 1000 * seconds(); }

 private:
  double now() const;

  clockid_t clock_;
  double start_;
};

// What the system says of this process's memory: "VmRSS:" now, or "VmHWM:" at its peak.
double megabytes(std::string_view field);

}  // namespace torimel
