// Owns one raster holding the letters in use, each rasterised once for its size. When it is full it starts
// again from empty, so it never grows.
#pragma once

#include <unordered_map>

#include "platform/drawing/font.h"
#include "platform/drawing/raster.h"

namespace torimel {

struct Glyph {
  Rect source;           // In the atlas.
  Vec2 offset;           // From the pen to the corner of `source`, in pixels.
  bool colored = false;  // In colours of its own, which no tint changes.
};

class GlyphAtlas final {
 public:
  GlyphAtlas(SDL_Renderer& renderer, RasterHome home, RasterBudget& budget);

  // The letter or its outline, valid until the next call; nothing if it is blank or the budget is spent.
  const Glyph* find(char32_t code, int pixelSize, bool outline);
  const Raster& raster() const { return raster_; }

 private:
  Glyph add(const Font::Image& letter);

  RasterBudget& budget_;
  Raster raster_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  SDL_Point next_{};
  int rowHeight_ = 0;
};

}  // namespace torimel
