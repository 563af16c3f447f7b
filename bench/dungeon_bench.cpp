// What the fullest field costs: a step with the 180 monsters that the basement's first floor brings.

#include <benchmark/benchmark.h>

#include <ctime>

#include "battle/dungeons/dungeon_run.h"
#include "battle/spawner.h"
#include "playtest/playtest.h"

namespace torimel {
namespace {

constexpr std::size_t kCrowd = 180;

// The hero can neither die nor kill. With `skills`, he casts one at the whole crowd after every swing.
void StepWith180Monsters(benchmark::State& state) {
  Playtest play;
  play.enter();
  data.mytotalhp = 1e30f;
  data.deongeon0.hp = 1e30f;
  data.deongeonenter[0] = 1;
  if (state.range(0) != 0) {
    data.skill[9].level = 1;
    data.skill[9].per = 1;
    data.skill[9].hitcount = 10;
  }
  for (const char* control : {"EnterController.showdeongeonpanel", "EnterController.enterdeongeonsubpanel(0)",
                              "deongeon0panel.enterdeongeon0"}) {
    play.tap(control);
  }
  while (spawner().monsterpositionlist.size() < kCrowd) play.frames(1);
  // With the countdown stopped, the crowd stays as it is.
  DungeonRun::Instance().stopRoutines();

  std::clock_t slowest = 0;
  for (auto _ : state) {
    const std::clock_t before = std::clock();
    play.frames(1);
    slowest = std::max(slowest, std::clock() - before);
  }
  state.counters["monsters"] = static_cast<double>(spawner().monsterpositionlist.size());
  state.counters["slowest_cpu_ms"] = 1000.0 * static_cast<double>(slowest) / CLOCKS_PER_SEC;
}
BENCHMARK(StepWith180Monsters)
    ->ArgName("skills")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torimel
