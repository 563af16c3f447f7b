// Pixels on the renderer, and the time that one picture may spend on making more of them.
#pragma once

#include <chrono>

#include "platform/drawing/sdl_handles.h"
#include "platform/math.h"

namespace torimel {

struct Raster {
  Sdl<SDL_Texture> texture;
  Vec2 fullSize;  // Before the transparent margins were cut off.
  Rect kept;      // The part of that which the texture holds.
  bool opaque = false;
};

// What is not rasterised by the deadline is left out of this picture and appears in a later one.
struct RasterBudget {
  using Clock = std::chrono::steady_clock;

  Clock::time_point deadline;
  bool missed = false;
};

}  // namespace torimel
