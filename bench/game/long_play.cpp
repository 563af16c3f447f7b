// Hours of the stage's fight: how fast they pass without a window, and whether they leave anything behind.

#include "game/measurements.h"
#include "playtest/sample_saves.h"
#include "report.h"
#include "store/data_controller.h"

namespace torimel {
namespace {

constexpr int kMinute = 60, kHour = 60 * kMinute;

float kills() { return static_cast<float>(data.againmission[1].mycount()); }

bool measureHour(const std::string& sample, double goal) {
  Playtest playtest;
  loadSample(playtest, sample);
  const float killsBefore = kills();
  const Stopwatch wall, cpu(CLOCK_PROCESS_CPUTIME_ID);
  playtest.wait(kHour);
  const double speed = kHour / wall.seconds();
  return report(
      speed >= goal && kills() > killsBefore,
      fmt::format("an hour from the {} save: {:.0f} times real speed (at least {}); {:.2f} s of CPU, "
                  "attack speed {:.2f}, {} kills",
                  sample, speed, goal, cpu.seconds(), data.mytotalattackspeed(), kills() - killsBefore));
}

// The most that was held at any of the moments looked at.
struct Holdings {
  double memory = 0;
  int objects = 0;
};

Holdings playFor(int hours, Playtest& playtest, Screen& screen) {
  Holdings most;
  for (int minute = 0; minute < hours * kHour / kMinute; ++minute) {
    playtest.wait(kMinute);
    playtest.sounds();
    playtest.game().draw(screen);
    most = {std::max(most.memory, megabytes("VmRSS:")), std::max(most.objects, Object::count())};
  }
  return most;
}

}  // namespace

bool measureSpeed() {
  const bool fromNew = measureHour("new", 1000);
  return measureHour("late", 300) && fromNew;
}

// Pools and caches fill during the first hours. The margin is for a pool that gains an object later, when a
// fight is the busiest yet.
bool measureDay() {
  constexpr double kMargin = 1.02;
  Playtest playtest;
  loadSample(playtest, "late");
  Screen screen(kScreenWidth, kScreenHeight);
  const Holdings early = playFor(4, playtest, screen), middle = playFor(10, playtest, screen),
                 late = playFor(10, playtest, screen);
  const auto steady = [&](std::string_view what, auto Holdings::*amount) {
    return report(late.*amount <= early.*amount * kMargin,
                  fmt::format("{} over 24 hours, drawn once a minute: {:.5g} by hour 4, {:.5g} by hour 14, "
                              "{:.5g} by hour 24 (level within 2%)",
                              what, 1.0 * early.*amount, 1.0 * middle.*amount, 1.0 * late.*amount));
  };
  const bool memory = steady("megabytes", &Holdings::memory);
  return steady("objects", &Holdings::objects) && memory;
}

}  // namespace torimel
