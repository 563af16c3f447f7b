#include "platform/painter.h"

#include <SDL.h>

#include <numbers>

#include "platform/drawing/blitter.h"
#include "platform/drawing/glyph_atlas.h"
#include "platform/drawing/picture_cache.h"

namespace torimel {
namespace {

// Edges are rounded, not sizes, so that areas which meet on the canvas also meet on the screen.
SDL_Rect snapped(Rect area) {
  const int left = roundToInt(area.x), top = roundToInt(area.y);
  return {left, top, roundToInt(area.right()) - left, roundToInt(area.bottom()) - top};
}

// An upright picture lies on whole pixels. Within a pixel of its own size it is copied as it is, which is
// both sharper and far quicker.
Rect onWholePixels(Rect target, Vec2 ownSize) {
  const Vec2 corner{std::floor(target.x + 0.5f), std::floor(target.y + 0.5f)};
  const Vec2 end{std::floor(target.right() + 0.5f), std::floor(target.bottom() + 0.5f)};
  const bool asItIs = std::abs(target.w - ownSize.x) < 1 && std::abs(target.h - ownSize.y) < 1;
  const Vec2 size = asItIs ? ownSize : end - corner;
  return {corner.x, corner.y, size.x, size.y};
}

void render(SDL_Renderer& renderer, SDL_Texture& texture, const Stamp& stamp) {
  const Color tint = stamp.tint;
  SDL_SetTextureColorMod(&texture, Color::byteOf(tint.r), Color::byteOf(tint.g), Color::byteOf(tint.b));
  SDL_SetTextureAlphaMod(&texture, Color::byteOf(tint.a));
  SDL_SetTextureBlendMode(&texture, stamp.additive ? SDL_BLENDMODE_ADD
                                    : stamp.solid  ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
  const int flip = (stamp.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (stamp.upsideDown ? SDL_FLIP_VERTICAL : 0);
  const SDL_FRect to{stamp.target.x, stamp.target.y, stamp.target.w, stamp.target.h};
  SDL_RenderCopyExF(&renderer, &texture, &stamp.source, &to, stamp.degrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

Painter::Painter(SDL_Renderer& renderer, SDL_Surface* pixels, PictureCache& pictures, GlyphAtlas& glyphs,
                 Rect area)
    : renderer_(renderer),
      pixels_(pixels),
      pictures_(pictures),
      glyphs_(glyphs),
      state_{.origin = area.corner(), .clip = area} {
  applyClip();
}

void Painter::zoom(float by) {
  scale(by);
  state_.sharpness *= by;
}

void Painter::clip(Rect area) {
  state_.clip = state_.clip.within(toPixels(area));
  applyClip();
}

Rect Painter::visibleArea() const {
  const Vec2 size = state_.clip.size() / Vec2{std::abs(state_.scale.x), std::abs(state_.scale.y)};
  return Rect::around((state_.clip.centre() - state_.origin) / state_.scale, size);
}

void Painter::fill(Rect area, Color color) {
  color = color * state_.tint;
  const SDL_Rect pixels = snapped(toPixels(area).within(state_.clip));
  if (SDL_RectEmpty(&pixels) || Color::byteOf(color.a) == 0) return;
  if (pixels_ && color.a < 1) return Blitter(renderer_, *pixels_, pixels).fill(pixels, color);
  SDL_SetRenderDrawBlendMode(&renderer_, color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, Color::byteOf(color.r), Color::byteOf(color.g), Color::byteOf(color.b),
                         Color::byteOf(color.a));
  SDL_RenderFillRect(&renderer_, &pixels);
}

void Painter::picture(Picture picture, Vec2 pivot, Paint paint) {
  const Vec2 size = picture.size();
  pictureIn(picture, {-pivot.x, -pivot.y, size.x, size.y}, paint);
}

void Painter::pictureIn(Picture picture, Rect area, Paint paint) {
  const Raster* raster = pictures_.find(picture, roundToInt(area.w * state_.sharpness), Margins::Trimmed);
  if (!raster) return;
  const Vec2 unit = area.size() / raster->fullSize;
  const Rect& kept = raster->kept;
  copy(*raster, {0, 0, kept.w, kept.h},
       {area.x + kept.x * unit.x, area.y + kept.y * unit.y, kept.w * unit.x, kept.h * unit.y}, paint);
}

void Painter::band(Picture picture, Rect area, float cap) {
  const Raster* raster =
      pictures_.find(picture, roundToInt(picture.size().x * state_.sharpness), Margins::Kept);
  if (!raster) return;

  // The pieces are cut in the raster's own pixels, so that each is copied without being resampled.
  const Vec2 size = raster->fullSize;
  const float width = std::round(area.w * state_.sharpness);
  const float capWidth = std::ceil(cap * state_.sharpness);
  const float end = std::min(capWidth, std::floor(width / 2)), middle = std::max(1.0f, size.x - 2 * capWidth);
  const auto saved = save();
  translate(area.corner());
  scale(1 / state_.sharpness);
  state_.origin = {std::round(state_.origin.x), std::round(state_.origin.y)};
  const auto piece = [&](float from, float to, float length) {
    copy(*raster, {from, 0, length, size.y}, {to, 0, length, size.y}, {});
  };
  // A piece keeps its own width under a scale of nearly one, as while a plate pops in, and so may leave a
  // pixel's gap before the next. The middle is the same all along, so its copies then overlap by a pixel and
  // reach a pixel under the ends, which are drawn over them. At a scale of one the pieces meet on whole
  // pixels, and a narrow middle is not copied twice as often for nothing.
  const bool scaled = std::abs(state_.scale.x - 1) > 1e-4f;
  const float overlap = scaled && middle > 1 ? 1 : 0, stop = width - end + overlap;
  for (float x = end - overlap; x < stop; x += middle - overlap)
    piece(capWidth, x, std::min(middle, stop - x));
  piece(0, 0, end);
  piece(size.x - end, width - end, end);
}

// All outlines go down before any letter, so that no outline cuts into its neighbour.
void Painter::text(const TextLayout& layout, Vec2 corner, const TextStyle& style) {
  const int pixelSize = roundToInt(layout.size * state_.sharpness);
  const float unit = 1 / state_.sharpness;
  for (const bool outline : {true, false}) {
    if (outline && !style.outlined) continue;
    for (const PlacedGlyph& placed : layout.glyphs) {
      const Glyph* glyph = glyphs_.find(placed.code, pixelSize, outline);
      if (!glyph) continue;
      const Vec2 at = corner + placed.pen + glyph->offset * unit;
      copy(glyphs_.raster(), glyph->source, {at.x, at.y, glyph->source.w * unit, glyph->source.h * unit},
           {.tint = outline          ? kInk.withAlpha(style.color.a)
                    : glyph->colored ? kWhite.withAlpha(style.color.a)
                                     : placed.color.value_or(style.color)});
    }
  }
}

void Painter::restore(const State& state) {
  const bool clipChanged = !state_.clip.contains(state.clip);
  state_ = state;
  if (clipChanged) applyClip();
}

void Painter::applyClip() {
  const SDL_Rect pixels = snapped(state_.clip);
  SDL_RenderSetClipRect(&renderer_, &pixels);
}

Vec2 Painter::toPixels(Vec2 point) const {
  point = point * state_.scale;
  if (state_.degrees == 0) return state_.origin + point;
  const float radians = state_.degrees * std::numbers::pi_v<float> / 180;
  const float sine = std::sin(radians), cosine = std::cos(radians);
  return state_.origin + Vec2{point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

Rect Painter::toPixels(Rect area) const {
  return Rect::around(toPixels(area.centre()),
                      area.size() * Vec2{std::abs(state_.scale.x), std::abs(state_.scale.y)});
}

void Painter::copy(const Raster& raster, Rect source, Rect area, Paint paint) {
  Stamp stamp{.source = snapped(source),
              .target = toPixels(area),
              .degrees = state_.degrees,
              .mirrored = state_.scale.x < 0,
              .upsideDown = state_.scale.y < 0,
              .tint = paint.tint * state_.tint,
              .additive = paint.additive};
  Rect& target = stamp.target;
  const bool turned = stamp.degrees != 0;
  stamp.solid = raster.opaque && stamp.tint.a >= 1 && !turned && !stamp.additive;
  if (!turned && !stamp.mirrored && !stamp.upsideDown) target = onWholePixels(target, source.size());
  const Rect reach = turned ? target.grown(std::max(target.w, target.h) / 2) : target;
  if (Color::byteOf(stamp.tint.a) == 0 || target.w < 0.5f || target.h < 0.5f || !reach.overlaps(state_.clip))
    return;

  if (raster.texture) return render(renderer_, *raster.texture, stamp);
  if (pixels_) Blitter(renderer_, *pixels_, snapped(state_.clip)).stamp(*raster.pixels, stamp);
}

}  // namespace torimel
