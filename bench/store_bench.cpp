// What the store costs: a read of the most deeply nested formula, and a step that writes nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>

#include "playtest/playtest.h"
#include "store/data_controller.h"

namespace {

// Counts what the timed loops cost by taking a running total before and after them. The allocation
// total comes from the replaced global operator new below, and the total of write calls from the
// kernel. Each benchmark that needs a Playtest builds it ahead of its loop, so that the setup is
// not timed.
std::atomic<std::int64_t> allocations = 0;

}  // namespace

// The default array and nothrow forms of new end up here too, so they are counted as well, but
// over-aligned new is not. Relaxed order is enough, since nothing else is read on the strength of
// this number.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace torimel {
namespace {

// The yardstick: as many floats as the formula of `damage` reads.
void SumOf231Floats(benchmark::State& state) {
  std::array<float, 231> values;
  values.fill(1.5f);
  for (auto _ : state) {
    // Makes the compiler take the array as changed on each pass; otherwise it could work the sum
    // out once and time nothing.
    benchmark::DoNotOptimize(values);
    float sum = 0;
    for (const float value : values) sum += value;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(SumOf231Floats);

void ReadOfDamage(benchmark::State& state) {
  Playtest playtest;
  playtest.enter();
  const std::int64_t before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(data.damage());
  const auto made = static_cast<double>(allocations - before);
  // The total over the whole run, not per read: 0 means that no read allocated.
  state.counters["allocations"] = made;
}
BENCHMARK(ReadOfDamage);

std::int64_t writeCallsSoFar() {
  std::ifstream counters("/proc/self/io");
  std::string name;
  // Each line is a name with its colon, then a number. A file that is missing or comes to its end
  // stops the loop, and the throw follows.
  for (std::int64_t count = 0; counters >> name >> count;) {
    if (name == "syscw:") return count;
  }
  throw std::runtime_error("this system does not count write calls");
}

void StepThatWritesNothing(benchmark::State& state) {
  Playtest playtest;
  playtest.wait(2);
  const std::int64_t before = writeCallsSoFar();
  for (auto _ : state) playtest.frames(1);
  state.counters["write_calls"] = static_cast<double>(writeCallsSoFar() - before);
}
BENCHMARK(StepThatWritesNothing);

void StepThatWritesOneValue(benchmark::State& state) {
  Playtest playtest;
  for (auto _ : state) {
    // A new value on each pass leaves the step something to write.
    data.questcount += 1;
    playtest.frames(1);
  }
}
BENCHMARK(StepThatWritesOneValue);

}  // namespace
}  // namespace torimel
