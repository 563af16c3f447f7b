/*
 * Packs letters left to right in rows on one square raster and remembers where each lies. find
 * looks a letter up by code, size and outline; on a miss it has Font draw it within the budget,
 * and add copies it into the next free cell. When no row is left, the map is emptied and packing
 * restarts at the top corner.
 */
#include "platform/drawing/glyph_atlas.h"

#include <utility>

namespace torimel {
namespace {

constexpr int kSide = 2048;
constexpr float kOutlineShare = 0.09f;

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer& renderer, RasterHome home, RasterBudget& budget) : budget_(budget) {
  if (home == RasterHome::Memory) {
    raster_.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
  } else {
    raster_.texture.reset(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSide, kSide));
  }
  if (!raster_) throw std::runtime_error(std::string("cannot draw letters: ") + SDL_GetError());
}

const Glyph* GlyphAtlas::find(char32_t code, int pixelSize, bool outline) {
  if (code == U' ' || pixelSize < 1) return nullptr;
  // The code takes the upper 32 bits, the size and the outline flag the lower: 'A' at 20 pixels
  // with an outline gives 65 << 32 | 41.
  const std::uint64_t key = std::uint64_t{code} << 32 | static_cast<unsigned>(pixelSize) << 1 | outline;
  auto found = glyphs_.find(key);
  if (found == glyphs_.end()) {
    // Only the rasterising is charged: adding to a texture also waits for whatever has been drawn so far.
    const int border = outline ? std::max(1, roundToInt(static_cast<float>(pixelSize) * kOutlineShare)) : 0;
    Font::Image letter;
    const bool made = budget_.spendOn([&] {
      letter = Font::instance().render(code, pixelSize, border);
      return true;
    });
    if (!made) return nullptr;
    // add runs before the insertion, so the new letter survives when add empties the map. A letter
    // without an image is stored too, with zero width, which spares drawing it again.
    found = glyphs_.emplace(key, add(letter)).first;
  }
  return found->second.source.w > 0 ? &found->second : nullptr;
}

Glyph GlyphAtlas::add(const Font::Image& letter) {
  const auto& [image, pen, colored] = letter;
  if (!image) return {};

  // A clear frame keeps the neighbours out when the letter is drawn scaled.
  const Sdl<SDL_Surface> cell(
      SDL_CreateRGBSurfaceWithFormat(0, image->w + 2, image->h + 2, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!cell || cell->w > kSide || cell->h > kSide) return {};
  // Clear but white, so that filtering at the rim mixes in no dark colour.
  SDL_FillRect(cell.get(), nullptr, 0x00ffffff);
  SDL_Rect inside{1, 1, image->w, image->h};
  SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(image.get(), nullptr, cell.get(), &inside);

  // With x at 2030, a cell 30 wide would end at 2060, beyond 2048, so it opens a row below the
  // tallest cell of this one.
  if (next_.x + cell->w > kSide) next_ = {0, next_.y + std::exchange(rowHeight_, 0)};
  if (next_.y + cell->h > kSide) {
    glyphs_.clear();
    next_ = {};
    rowHeight_ = 0;
  }
  SDL_Rect place{next_.x, next_.y, cell->w, cell->h};
  if (raster_.texture) {
    SDL_UpdateTexture(raster_.texture.get(), &place, cell->pixels, cell->pitch);
  } else {
    SDL_SetSurfaceBlendMode(cell.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(cell.get(), nullptr, raster_.pixels.get(), &place);
  }
  next_.x += cell->w;
  rowHeight_ = std::max(rowHeight_, cell->h);

  const auto real = [](int pixels) { return static_cast<float>(pixels); };
  return {{real(place.x + 1), real(place.y + 1), real(image->w), real(image->h)},
          {real(-pen.x), real(-pen.y)},
          colored};
}

}  // namespace torimel
