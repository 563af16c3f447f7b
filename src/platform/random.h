// Seeded random numbers. The rules and the looks draw from separate sources, so that drawing a picture never
// changes how a run goes.
#pragma once

#include <cstdint>
#include <random>

namespace torimel {

class Random {
 public:
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  std::uint32_t bits() { return static_cast<std::uint32_t>(engine_()); }

  // From 0 to 1, both ends included.
  float unit() { return static_cast<float>(bits() >> 8) / 0xffffff; }
  // From `low` to `high`, both ends included.
  float between(float low, float high) {
    const float share = unit();
    return low * (1 - share) + high * share;
  }
  // A whole number from 0 up to, but without, `count`.
  int below(int count) {
    return static_cast<int>(std::uint64_t{bits()} * static_cast<unsigned>(count) >> 32);
  }

 private:
  std::mt19937 engine_;
};

inline Random rulesRandom, looksRandom;

}  // namespace torimel
