// Pixels ready to be drawn, and the time that one picture may spend on making more of them.
#pragma once

#include <chrono>

#include "platform/drawing/sdl_handles.h"
#include "platform/math.h"

namespace torimel {

// Where a screen keeps its rasters: as textures, or as plain ARGB pixels for a Blitter.
enum class RasterHome { Renderer, Memory };

struct Raster {
  // One of the two, by its home.
  Sdl<SDL_Texture> texture;
  Sdl<SDL_Surface> pixels;
  Vec2 fullSize;  // Before the transparent margins were cut off.
  Rect kept;      // The part of that which is held.
  bool opaque = false;

  explicit operator bool() const { return texture || pixels; }
};

// The time that one picture may still spend on rasters. What it cannot pay for appears in a later picture.
// Time spent on drawing is not counted, or what is drawn last would never get its turn on a slow machine.
struct RasterBudget {
  using Clock = std::chrono::steady_clock;

  Clock::duration left{};
  bool missed = false;

  // Does `work`, which says whether it got done, unless the time is used up.
  bool spendOn(auto&& work) {
    const Clock::time_point start = Clock::now();
    const bool done = left > Clock::duration::zero() && work();
    left -= Clock::now() - start;
    missed |= !done;
    return done;
  }
};

}  // namespace torimel
