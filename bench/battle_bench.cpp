// How many times faster than real time the fight steps without a window, and whether a day of it leaves
// anything behind.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "battle/character.h"
#include "playtest/playtest.h"
#include "store/data_controller.h"

namespace torimel {
namespace {

constexpr float kHour = 3600;

// Every skill is learnt, a swing comes every frame, and a wave lasts a few seconds.
void becomeVeteran() {
  data.mystage = 150;
  data.maxstage = 150;
  data.mytotaldamage = data.stagemonsterhp2() / 100;
  data.mytotalhp = 1e30f;
  data.mytotalattackspeed = 8.5f;
  data.mytotalmovespeed = 5;
  for (auto& skill : data.skill) {
    skill.level = 30;
    skill.per = 0.05f;
  }
  character().restartForNewOrb();
}

void AnHourOfPlay(benchmark::State& state, bool veteran) {
  Playtest playtest;
  playtest.enter();
  if (veteran) becomeVeteran();
  for (auto _ : state) playtest.wait(kHour);
  state.counters["times_real_speed"] = {kHour, benchmark::Counter::kIsIterationInvariantRate};
  state.counters["kills"] = data.againmission[1].mycount();
}
BENCHMARK_CAPTURE(AnHourOfPlay, NewHero, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnHourOfPlay, Veteran, true)->Iterations(1)->Unit(benchmark::kMillisecond);

// The counters give the growth from the end of the first hour.
void ADayOfPlay(benchmark::State& state) {
  Playtest playtest;
  playtest.enter();
  becomeVeteran();
  playtest.wait(kHour);
  playtest.sounds();
  const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks); };
  const double objects = Object::count(), heap = heapBytes();
  for (auto _ : state) {
    for (int hour = 1; hour < 24; ++hour) {
      playtest.sounds();
      playtest.wait(kHour);
    }
  }
  playtest.sounds();
  state.counters["more_objects"] = Object::count() - objects;
  state.counters["more_heap_bytes"] = heapBytes() - heap;
}
BENCHMARK(ADayOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torimel
