// Seeded random numbers. The rules and the looks draw from separate sources, so that drawing a picture never
// changes how a run goes.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace torimel {

class Random {
 public:
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  std::uint32_t bits() { return static_cast<std::uint32_t>(engine_()); }

  // From 0 to 1, both ends included.
  float unit() { return static_cast<float>(bits() >> 8) / 0xffffff; }
  // Rolls for something that has this chance.
  bool happens(float chance) { return unit() < chance; }
  // From `low` to `high`, both ends included.
  float between(float low, float high) {
    const float share = unit();
    return low * (1 - share) + high * share;
  }
  // A whole number from 0 up to, but without, `count`.
  int below(int count) {
    return static_cast<int>(std::uint64_t{bits()} * static_cast<unsigned>(count) >> 32);
  }
  // An index by its chance in `odds`: the first whose running sum lies above a roll from 0 to 1. The last one
  // that has a chance at all takes whatever rounding leaves over.
  int pick(std::span<const float> odds) {
    const float roll = unit();
    float sum = 0;
    int picked = 0;
    for (int i = 0; i < std::ssize(odds) && roll >= sum; ++i) {
      if (odds[i] > 0) picked = i;
      sum += odds[i];
    }
    return picked;
  }

 private:
  std::mt19937 engine_;
};

inline Random rulesRandom, looksRandom;

}  // namespace torimel
