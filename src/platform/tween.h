// Easing curves, and a routine that follows one.
#pragma once

#include "platform/routine.h"

namespace torimel {

// Maps progress from 0 to 1 onto a share of the way.
using Ease = float (*)(float);

namespace ease {

constexpr float linear(float t) { return t; }
constexpr float inCubic(float t) { return t * t * t; }
constexpr float outCubic(float t) { return 1 - inCubic(1 - t); }
// Overshoots a little and comes back.
constexpr float outBack(float t) { return 1 + 2.7f * inCubic(t - 1) + 1.7f * (t - 1) * (t - 1); }

}  // namespace ease

// Hands `apply` the eased share once a frame for `seconds`, the last time exactly 1.
inline Routine tween(float seconds, Ease curve, std::function<void(float)> apply) {
  for (int frame = 1, frames = framesFor(seconds); frame <= frames; ++frame) {
    co_await nextFrame();
    apply(curve(static_cast<float>(frame) / static_cast<float>(frames)));
  }
}

}  // namespace torimel
