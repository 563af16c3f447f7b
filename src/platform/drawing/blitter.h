// Draws rasters straight into the pixels of SDL's software renderer. That renderer turns, scales and mirrors
// through temporary surfaces, tints one channel at a time, and copies each raster into a texture first; a
// Blitter draws in one pass, four pixels at a time, from the raster as it was made.
#pragma once

#include "platform/drawing/sdl_handles.h"
#include "platform/math.h"

namespace torimel {

// One piece of a raster, and how it is laid on the screen.
struct Stamp {
  SDL_Rect source;
  Rect target;        // In pixels, before it is turned about its centre.
  float degrees = 0;  // Clockwise.
  bool mirrored = false, upsideDown = false;
  Color tint;
  bool additive = false;
  bool solid = false;  // Nothing beneath shows through.

  // Whether each pixel of the source falls on one pixel of the screen.
  bool pixelForPixel() const {
    return degrees == 0 && !mirrored && !upsideDown && target.w == static_cast<float>(source.w) &&
           target.h == static_cast<float>(source.h);
  }
};

class Blitter final {
 public:
  // Whether a Blitter can draw into pixels of this kind.
  static bool suits(const SDL_Surface& screen) { return screen.format->format == SDL_PIXELFORMAT_RGB888; }

  // Draws within `clip`, after whatever `renderer` still has to draw into `screen`.
  Blitter(SDL_Renderer& renderer, SDL_Surface& screen, SDL_Rect clip);

  // Whether a resampled stamp is worked on eight pixels at a time, as the machine allows. Four at a time
  // draws each pixel the same; tests turn this off to hold the two side by side.
  // Static initialisers may run before the compiler's own reading of the processor, so this asks for it.
  static inline bool eightAtOnce = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

  // `raster` is in ARGB. A source that is resampled must be two pixels each way at least.
  void stamp(const SDL_Surface& raster, const Stamp& stamp);
  void fill(SDL_Rect area, Color color);

 private:
  Uint32* row(int y) const { return static_cast<Uint32*>(screen_.pixels) + y * (screen_.pitch / 4); }
  void copy(const Uint32* texels, int pitch, const Stamp& stamp);
  void resample(const Uint32* texels, int pitch, const Stamp& stamp);

  SDL_Surface& screen_;
  SDL_Rect clip_{};
};

}  // namespace torimel
