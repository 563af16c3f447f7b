// Takes one measurement of the game; bench/run takes them all. It exits with 1 if a figure misses its goal.

#include <fmt/core.h>

#include <fstream>
#include <map>

#include "game/measurements.h"

namespace torimel {

double Stopwatch::now() const {
  timespec time{};
  clock_gettime(clock_, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

double megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  double kibibytes = 0;
  for (std::string word; status >> word;) {
    if (word == field && status >> kibibytes) return kibibytes * 1024 / 1e6;
  }
  throw std::runtime_error("this system does not say how much memory a process has");
}

}  // namespace torimel

int main(int argc, char** argv) try {
  using namespace torimel;
  const std::map<std::string, bool (*)()> measurements = {{"speed", measureSpeed},
                                                          {"frame", measureBattleFrame},
                                                          {"tour", measureTour},
                                                          {"rest", measureRest},
                                                          {"launch", measureLaunch},
                                                          {"day", measureDay},
                                                          {"hostile", measureHostileServer}};
  if (argc != 2 || !measurements.contains(argv[1]))
    throw std::runtime_error("name one of speed, frame, tour, rest, launch, day and hostile");
  return measurements.at(argv[1])() ? 0 : 1;
} catch (const std::exception& failure) {
  fmt::print(stderr, "{}\n", failure.what());
  return 1;
}
