#include "platform/drawing/blitter.h"

#include <cstring>
#include <numbers>
#include <vector>

namespace torimel {
namespace {

// Four pixels, and the same bits seen as pairs of channels, as single channels and as pairs of pixels.
using Four [[gnu::vector_size(16)]] = Uint32;
using Halves [[gnu::vector_size(16)]] = Uint16;
using Bytes [[gnu::vector_size(16)]] = Uint8;
using Pairs [[gnu::vector_size(16)]] = Uint64;

// Places in the source are counted in these parts of a pixel.
constexpr std::int64_t kWhole = 1 << 16;

// Shares run from 0 to 256, so that a shift divides by the whole.
Halves sharesOf(Four shares) { return Halves(shares | shares << 16); }
Uint32 shareOf(float channel) { return static_cast<Uint32>(roundToInt(clamp01(channel) * 256)); }

// Channels spread out far enough to be multiplied: blue with red, and green with alpha.
struct Channels {
  Halves blueRed, greenAlpha;

  static Channels of(Four pixels) { return {Halves(pixels) & 255, Halves(pixels) >> 8}; }
  Four packed() const { return Four(blueRed | greenAlpha << 8); }
  Channels times(Channels shares) const {
    return {blueRed * shares.blueRed >> 8, greenAlpha * shares.greenAlpha >> 8};
  }
  Channels towards(Channels other, Halves share) const {
    return {((blueRed << 8) + (other.blueRed - blueRed) * share) >> 8,
            ((greenAlpha << 8) + (other.greenAlpha - greenAlpha) * share) >> 8};
  }
};

bool allClear(Four pixels) {
  const auto alpha = Pairs(pixels & 0xff000000);
  return (alpha[0] | alpha[1]) == 0;
}

// Tints pixels and lays them on the screen.
class Brush final {
 public:
  Brush(Color tint, bool additive)
      : tint_{Halves(Four{} + (shareOf(tint.b) | shareOf(tint.r) << 16)),
              Halves(Four{} + (shareOf(tint.g) | shareOf(tint.a) << 16))},
        additive_(additive) {}

  // Lays down the first `count` of the four.
  [[gnu::always_inline]] void lay(Channels paint, Uint32* screen, int count) const {
    Four pixels{};
    if (count >= 4) {
      std::memcpy(&pixels, screen, sizeof pixels);
      pixels = over(paint, pixels);
      std::memcpy(screen, &pixels, sizeof pixels);
    } else {
      pixels = over(paint, Four{screen[0], screen[count / 2], screen[count - 1]});
      for (int i = 0; i < count; ++i) screen[i] = pixels[i];
    }
  }

 private:
  [[gnu::always_inline]] Four over(Channels paint, Four beneath) const {
    paint = paint.times(tint_);
    const Four alpha = Four(paint.greenAlpha) >> 16;
    const Halves cover = sharesOf(alpha + (alpha >> 7));
    if (!additive_) return Channels::of(beneath).towards(paint, cover).packed();
    const auto light = Bytes(paint.times({cover, cover}).packed()), room = ~Bytes(beneath);
    return Four(Bytes(beneath) + (light < room ? light : room));
  }

  Channels tint_;
  bool additive_;
};

Uint64 pairAt(const Uint32* texel) {
  Uint64 pair = 0;
  std::memcpy(&pair, texel, sizeof pair);
  return pair;
}

// The pixels at four places, and those to their right.
struct Neighbours {
  Four left, right;

  Neighbours(const Uint32* texels, Four places) {
    const auto first = Four(Pairs{pairAt(texels + places[0]), pairAt(texels + places[1])});
    const auto second = Four(Pairs{pairAt(texels + places[2]), pairAt(texels + places[3])});
    left = __builtin_shufflevector(first, second, 0, 2, 4, 6);
    right = __builtin_shufflevector(first, second, 1, 3, 5, 7);
  }
  Channels mixed(Halves share) const { return Channels::of(left).towards(Channels::of(right), share); }
};

// One coordinate of the source, as it changes from one pixel of the screen to the next.
struct Axis {
  std::int64_t start, across, down, end;

  // Narrows the run of pixels from `first` to before `last` to those that fall within the source.
  void narrow(std::int64_t& first, std::int64_t& last) const {
    const std::int64_t step = std::abs(across), from = across < 0 ? end - 1 - start : start;
    if (from >= end || (step == 0 && from < 0)) last = 0;
    if (step == 0) return;
    first = std::max(first, (step - 1 - from) / step);
    last = std::min(last, (step - 1 + end - from) / step);
  }
  Four placesFrom(std::int64_t pixel) const {
    return static_cast<Uint32>(start + across * pixel) + Four{0, 1, 2, 3} * static_cast<Uint32>(across);
  }
};

// The target's edges fall on the middles of the source's outermost pixels, so every place within it has four
// pixels around it. `offset` leads from the target's centre to the first pixel drawn.
Axis axisAlong(Vec2 direction, Vec2 offset, int sourceLength, float targetLength) {
  const std::int64_t end = (sourceLength - 1) * kWhole;
  const double step = static_cast<double>(end) / targetLength;
  return {end / 2 + std::llround((offset.x * direction.x + offset.y * direction.y) * step),
          std::llround(direction.x * step), std::llround(direction.y * step), end};
}

// The pixels of the screen that a stamp may reach: from (left, top) to before (right, bottom).
struct Reach {
  int left, top, right, bottom;
};

// Lays the source on the pixels of `reach` that fall within it. With `kLevel`, the source's rows run along
// the screen's, so each row of the screen takes its pixels from one pair of rows of the source, mixed by one
// share.
template <bool kLevel>
void resampleRows(const Uint32* texels, int pitch, SDL_Surface& screen, const Brush& brush, Axis u, Axis v,
                  Reach reach) {
  const auto uStride = static_cast<Uint32>(4 * u.across), vStride = static_cast<Uint32>(4 * v.across);
  for (int y = reach.top; y < reach.bottom; ++y, u.start += u.down, v.start += v.down) {
    std::int64_t first = 0, last = reach.right - reach.left;
    u.narrow(first, last);
    v.narrow(first, last);
    if (first >= last) continue;
    Uint32* screenAt = static_cast<Uint32*>(screen.pixels) + y * (screen.pitch / 4) + reach.left + first;
    Four us = u.placesFrom(first), vs = v.placesFrom(first);
    const Uint32* rows = texels;
    Halves downwards{};
    if constexpr (kLevel) {
      rows += (vs[0] >> 16) * static_cast<Uint32>(pitch);
      downwards = sharesOf(vs >> 8 & 255);
    }
    for (auto count = static_cast<int>(last - first); count > 0; count -= 4, screenAt += 4, us += uStride) {
      Four places = us >> 16;
      if constexpr (!kLevel) {
        places += (vs >> 16) * static_cast<Uint32>(pitch);
        downwards = sharesOf(vs >> 8 & 255);
        vs += vStride;
      }
      // Those beyond the end of the run would lie outside the source.
      if (count < 4) places &= Four(Four{0, 1, 2, 3} < static_cast<Uint32>(count));
      const Neighbours upper(rows, places), lower(rows + pitch, places);
      if (allClear(upper.left | upper.right | lower.left | lower.right)) continue;
      const Halves sideways = sharesOf(us >> 8 & 255);
      brush.lay(upper.mixed(sideways).towards(lower.mixed(sideways), downwards), screenAt, count);
    }
  }
}

// The same for a level stamp that is narrowed to no less than half: each pair of rows is first mixed into
// one, and the pixels of the screen read only that. Mixing a column then costs less than reading both rows
// for each pixel. The result may differ from the other way round in the last bit of a channel.
void resampleMixedRows(const Uint32* texels, int pitch, SDL_Surface& screen, const Brush& brush, Axis u,
                       Axis v, Reach reach) {
  static thread_local std::vector<Uint32> mixed;
  const auto uStride = static_cast<Uint32>(4 * u.across);
  for (int y = reach.top; y < reach.bottom; ++y, u.start += u.down, v.start += v.down) {
    std::int64_t first = 0, last = reach.right - reach.left;
    u.narrow(first, last);
    v.narrow(first, last);
    if (first >= last) continue;
    const Uint32* upper = texels + (v.start >> 16) * pitch;
    const Uint32* lower = upper + pitch;
    const Halves downwards = sharesOf(Four{} + static_cast<Uint32>(v.start >> 8 & 255));
    const std::int64_t firstPlace = u.start + u.across * first, lastPlace = u.start + u.across * (last - 1);
    const auto from = static_cast<int>(std::min(firstPlace, lastPlace) >> 16);
    const auto to = static_cast<int>(std::max(firstPlace, lastPlace) >> 16) + 1;
    mixed.resize(static_cast<std::size_t>(to - from + 1));
    int column = from;
    for (; column + 3 <= to; column += 4) {
      Four above, below;
      std::memcpy(&above, upper + column, sizeof above);
      std::memcpy(&below, lower + column, sizeof below);
      const Four pixels = Channels::of(above).towards(Channels::of(below), downwards).packed();
      std::memcpy(&mixed[static_cast<std::size_t>(column - from)], &pixels, sizeof pixels);
    }
    for (; column <= to; ++column) {
      const Four pixel =
          Channels::of(Four{upper[column]}).towards(Channels::of(Four{lower[column]}), downwards).packed();
      mixed[static_cast<std::size_t>(column - from)] = pixel[0];
    }

    Uint32* screenAt = static_cast<Uint32*>(screen.pixels) + y * (screen.pitch / 4) + reach.left + first;
    Four us = u.placesFrom(first);
    for (auto count = static_cast<int>(last - first); count > 0; count -= 4, screenAt += 4, us += uStride) {
      Four places = (us >> 16) - static_cast<Uint32>(from);
      if (count < 4) places &= Four(Four{0, 1, 2, 3} < static_cast<Uint32>(count));
      const Neighbours row(mixed.data(), places);
      if (allClear(row.left | row.right)) continue;
      brush.lay(row.mixed(sharesOf(us >> 8 & 255)), screenAt, count);
    }
  }
}

}  // namespace

Blitter::Blitter(SDL_Renderer& renderer, SDL_Surface& screen, SDL_Rect clip) : screen_(screen) {
  SDL_RenderFlush(&renderer);
  const SDL_Rect whole{0, 0, screen.w, screen.h};
  SDL_IntersectRect(&whole, &clip, &clip_);
}

void Blitter::stamp(const SDL_Surface& raster, const Stamp& stamp) {
  const int pitch = raster.pitch / 4;
  const Uint32* texels = static_cast<const Uint32*>(raster.pixels) + stamp.source.y * pitch + stamp.source.x;
  if (stamp.pixelForPixel()) {
    copy(texels, pitch, stamp);
  } else if (stamp.source.w > 1 && stamp.source.h > 1) {
    resample(texels, pitch, stamp);
  }
}

void Blitter::fill(SDL_Rect area, Color color) {
  if (!SDL_IntersectRect(&area, &clip_, &area)) return;
  const Brush brush(color, false);
  const Channels white = Channels::of(~Four{});
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* screen = row(y) + area.x;
    for (int x = 0; x < area.w; x += 4) brush.lay(white, screen + x, area.w - x);
  }
}

void Blitter::copy(const Uint32* texels, int pitch, const Stamp& stamp) {
  const SDL_Rect whole{roundToInt(stamp.target.x), roundToInt(stamp.target.y), stamp.source.w,
                       stamp.source.h};
  SDL_Rect area;
  if (!SDL_IntersectRect(&whole, &clip_, &area)) return;
  const Brush brush(stamp.tint, stamp.additive);
  const bool plain = stamp.tint == kWhite && !stamp.additive;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Uint32* source = texels + (y - whole.y) * pitch + (area.x - whole.x);
    Uint32* screen = row(y) + area.x;
    if (plain && stamp.solid) {
      std::copy_n(source, area.w, screen);
      continue;
    }
    int x = 0;
    for (; x + 4 <= area.w; x += 4) {
      Four pixels;
      std::memcpy(&pixels, source + x, sizeof pixels);
      if (allClear(pixels)) continue;
      if (plain && allClear(~pixels)) {
        std::memcpy(screen + x, &pixels, sizeof pixels);
      } else {
        brush.lay(Channels::of(pixels), screen + x, 4);
      }
    }
    for (; x < area.w; ++x) brush.lay(Channels::of(Four{source[x]}), screen + x, 1);
  }
}

void Blitter::resample(const Uint32* texels, int pitch, const Stamp& stamp) {
  const Rect& target = stamp.target;
  const float radians = stamp.degrees * std::numbers::pi_v<float> / 180;
  const float sine = std::sin(radians), cosine = std::cos(radians);
  const Rect reach = Rect::around(target.centre(), {std::abs(target.w * cosine) + std::abs(target.h * sine),
                                                    std::abs(target.w * sine) + std::abs(target.h * cosine)});
  const int left = std::max(clip_.x, toInt(reach.x)), top = std::max(clip_.y, toInt(reach.y));
  const int right = std::min(clip_.x + clip_.w, toInt(reach.right() + 1));
  const int bottom = std::min(clip_.y + clip_.h, toInt(reach.bottom() + 1));

  const Vec2 offset = Vec2{static_cast<float>(left) + 0.5f, static_cast<float>(top) + 0.5f} - target.centre();
  Axis u = axisAlong(Vec2{cosine, sine} * (stamp.mirrored ? -1 : 1), offset, stamp.source.w, target.w);
  Axis v = axisAlong(Vec2{-sine, cosine} * (stamp.upsideDown ? -1 : 1), offset, stamp.source.h, target.h);
  const Brush brush(stamp.tint, stamp.additive);
  const Reach pixels{left, top, right, bottom};
  if (v.across == 0 && std::abs(u.across) <= 2 * kWhole)
    return resampleMixedRows(texels, pitch, screen_, brush, u, v, pixels);
  if (v.across == 0) return resampleRows<true>(texels, pitch, screen_, brush, u, v, pixels);
  resampleRows<false>(texels, pitch, screen_, brush, u, v, pixels);
}

}  // namespace torimel
