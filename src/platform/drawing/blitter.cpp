#include "platform/drawing/blitter.h"

#include <cstring>
#include <numbers>
#include <ranges>
#include <span>
#include <vector>

namespace torimel {
namespace {

// Places in the source are counted in these parts of a pixel.
constexpr std::int64_t kWhole = 1 << 16;

// Shares run from 0 to 256, so that a shift divides by the whole.
Uint32 shareOf(float channel) { return static_cast<Uint32>(roundToInt(clamp01(channel) * 256)); }

Uint64 pairAt(const Uint32* texel) {
  Uint64 pair = 0;
  std::memcpy(&pair, texel, sizeof pair);
  return pair;
}

// Pixels side by side, four or eight at a time, and the same bits seen as pairs of channels, as single
// channels and as pairs of pixels. Every machine holds four in one register; newer ones hold eight. Eight at
// a time pass between functions of this file only, and always within those built for the machines that hold
// them, so how other builds would pass them does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
template <int kBytes>
struct Vectors;
template <>
struct Vectors<16> {
  using Pixels [[gnu::vector_size(16)]] = Uint32;
  using Halves [[gnu::vector_size(16)]] = Uint16;
  using Bytes [[gnu::vector_size(16)]] = Uint8;
  using Pairs [[gnu::vector_size(16)]] = Uint64;
};
template <>
struct Vectors<32> {
  using Pixels [[gnu::vector_size(32)]] = Uint32;
  using Halves [[gnu::vector_size(32)]] = Uint16;
  using Bytes [[gnu::vector_size(32)]] = Uint8;
  using Pairs [[gnu::vector_size(32)]] = Uint64;
};

template <int kLanes>
struct Lanes : Vectors<4 * kLanes> {
  using typename Vectors<4 * kLanes>::Pixels, typename Vectors<4 * kLanes>::Halves;
  using typename Vectors<4 * kLanes>::Bytes, typename Vectors<4 * kLanes>::Pairs;

  // 0, 1, 2 and so on.
  static Pixels counting() {
    Pixels lanes{};
    for (int lane = 0; lane < kLanes; ++lane) lanes[lane] = static_cast<Uint32>(lane);
    return lanes;
  }
  static Halves sharesOf(Pixels shares) { return Halves(shares | shares << 16); }

  static bool allClear(Pixels pixels) {
    const auto alpha = Pairs(pixels & 0xff000000);
    Uint64 any = 0;
    for (int pair = 0; pair < kLanes / 2; ++pair) any |= alpha[pair];
    return any == 0;
  }

  // Channels spread out far enough to be multiplied: blue with red, and green with alpha.
  struct Channels {
    Halves blueRed, greenAlpha;

    static Channels of(Pixels pixels) { return {Halves(pixels) & 255, Halves(pixels) >> 8}; }
    Pixels packed() const { return Pixels(blueRed | greenAlpha << 8); }
    Channels times(Channels shares) const {
      return {blueRed * shares.blueRed >> 8, greenAlpha * shares.greenAlpha >> 8};
    }
    Channels towards(Channels other, Halves share) const {
      return {((blueRed << 8) + (other.blueRed - blueRed) * share) >> 8,
              ((greenAlpha << 8) + (other.greenAlpha - greenAlpha) * share) >> 8};
    }
  };

  // Tints pixels and lays them on the screen.
  class Brush final {
   public:
    Brush(Color tint, bool additive)
        : tint_{Halves(Pixels{} + (shareOf(tint.b) | shareOf(tint.r) << 16)),
                Halves(Pixels{} + (shareOf(tint.g) | shareOf(tint.a) << 16))},
          additive_(additive) {}

    // Lays down the first `count` of the pixels.
    [[gnu::always_inline]] void lay(Channels paint, Uint32* screen, int count) const {
      Pixels pixels{};
      if (count >= kLanes) {
        std::memcpy(&pixels, screen, sizeof pixels);
        pixels = over(paint, pixels);
        std::memcpy(screen, &pixels, sizeof pixels);
        return;
      }
      if constexpr (kLanes == 4) {
        pixels = over(paint, Pixels{screen[0], screen[count / 2], screen[count - 1]});
      } else {
        std::memcpy(&pixels, screen, static_cast<std::size_t>(count) * 4);
        pixels = over(paint, pixels);
      }
      for (int i = 0; i < count; ++i) screen[i] = pixels[i];
    }

   private:
    [[gnu::always_inline]] Pixels over(Channels paint, Pixels beneath) const {
      paint = paint.times(tint_);
      const Pixels alpha = Pixels(paint.greenAlpha) >> 16;
      const Halves cover = sharesOf(alpha + (alpha >> 7));
      if (!additive_) return Channels::of(beneath).towards(paint, cover).packed();
      const auto light = Bytes(paint.times({cover, cover}).packed()), room = ~Bytes(beneath);
      return Pixels(Bytes(beneath) + (light < room ? light : room));
    }

    Channels tint_;
    bool additive_;
  };

  // The pixels at a number of places, and those to their right.
  struct Neighbours {
    Pixels left, right;

    Neighbours(Pixels left, Pixels right) : left(left), right(right) {}
    Neighbours(const Uint32* texels, Pixels places) {
      const auto at = [&](int lane) { return pairAt(texels + places[lane]); };
      if constexpr (kLanes == 4) {
        const auto first = Pixels(Pairs{at(0), at(1)}), second = Pixels(Pairs{at(2), at(3)});
        left = __builtin_shufflevector(first, second, 0, 2, 4, 6);
        right = __builtin_shufflevector(first, second, 1, 3, 5, 7);
      } else {
        const auto first = Pixels(Pairs{at(0), at(1), at(2), at(3)});
        const auto second = Pixels(Pairs{at(4), at(5), at(6), at(7)});
        left = __builtin_shufflevector(first, second, 0, 2, 4, 6, 8, 10, 12, 14);
        right = __builtin_shufflevector(first, second, 1, 3, 5, 7, 9, 11, 13, 15);
      }
    }
    // The same for places that lie no more than fifteen pixels on from `texels`: the sixteen pixels there and
    // those to their right are read at once and sorted into place, which costs less than reading each pair.
    static Neighbours near(const Uint32* texels, Pixels places) {
      Pixels first, second, firstOn, secondOn;
      std::memcpy(&first, texels, sizeof first);
      std::memcpy(&second, texels + kLanes, sizeof second);
      std::memcpy(&firstOn, texels + 1, sizeof firstOn);
      std::memcpy(&secondOn, texels + kLanes + 1, sizeof secondOn);
      return {__builtin_shuffle(first, second, places), __builtin_shuffle(firstOn, secondOn, places)};
    }

    Channels mixed(Halves share) const { return Channels::of(left).towards(Channels::of(right), share); }
  };
};

// What a plain copy or a fill uses: a yardstick of what drawing costs on any machine.
using Four = Lanes<4>;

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
  template <int kLanes>
  typename Lanes<kLanes>::Pixels placesFrom(std::int64_t pixel) const {
    return static_cast<Uint32>(start + across * pixel) +
           Lanes<kLanes>::counting() * static_cast<Uint32>(across);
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

// How a stamp is resampled, and where.
struct Resampling {
  enum class Way { Turned, Level, LevelMixed };

  const Uint32* texels;
  int pitch;
  SDL_Surface& screen;
  Axis u, v;
  Reach reach;
  Way way;
};

// Lays the source on the pixels of `reach` that fall within it. With `kLevel`, the source's rows run along
// the screen's, so each row of the screen takes its pixels from one pair of rows of the source, mixed by one
// share.
template <int kLanes, bool kLevel>
[[gnu::always_inline]] inline void resampleRows(const Resampling& job,
                                                const typename Lanes<kLanes>::Brush& brush) {
  using L = Lanes<kLanes>;
  using Pixels = typename L::Pixels;
  const int pitch = job.pitch;
  Axis u = job.u, v = job.v;
  const Reach reach = job.reach;
  const auto uStride = static_cast<Uint32>(kLanes * u.across),
             vStride = static_cast<Uint32>(kLanes * v.across);
  for (int y = reach.top; y < reach.bottom; ++y, u.start += u.down, v.start += v.down) {
    std::int64_t first = 0, last = reach.right - reach.left;
    u.narrow(first, last);
    v.narrow(first, last);
    if (first >= last) continue;
    Uint32* screenAt =
        static_cast<Uint32*>(job.screen.pixels) + y * (job.screen.pitch / 4) + reach.left + first;
    Pixels us = u.placesFrom<kLanes>(first), vs = v.placesFrom<kLanes>(first);
    const Uint32* rows = job.texels;
    typename L::Halves downwards{};
    if constexpr (kLevel) {
      rows += (vs[0] >> 16) * static_cast<Uint32>(pitch);
      downwards = L::sharesOf(vs >> 8 & 255);
    }
    for (auto count = static_cast<int>(last - first); count > 0;
         count -= kLanes, screenAt += kLanes, us += uStride) {
      Pixels places = us >> 16;
      if constexpr (!kLevel) {
        places += (vs >> 16) * static_cast<Uint32>(pitch);
        downwards = L::sharesOf(vs >> 8 & 255);
        vs += vStride;
      }
      // Those beyond the end of the run would lie outside the source.
      if (count < kLanes) places &= Pixels(L::counting() < static_cast<Uint32>(count));
      const typename L::Neighbours upper(rows, places), lower(rows + pitch, places);
      if (L::allClear(upper.left | upper.right | lower.left | lower.right)) continue;
      const auto sideways = L::sharesOf(us >> 8 & 255);
      brush.lay(upper.mixed(sideways).towards(lower.mixed(sideways), downwards), screenAt, count);
    }
  }
}

// The same for a level stamp that is narrowed to no less than half: each pair of rows is first mixed into
// one, and the pixels of the screen read only that. Mixing a column then costs less than reading both rows
// for each pixel. The result may differ from the other way round in the last bit of a channel.
template <int kLanes>
[[gnu::always_inline]] inline void resampleMixedRows(const Resampling& job,
                                                     const typename Lanes<kLanes>::Brush& brush) {
  using L = Lanes<kLanes>;
  using Pixels = typename L::Pixels;
  using Channels = typename L::Channels;
  static thread_local std::vector<Uint32> mixed;
  const int pitch = job.pitch;
  Axis u = job.u, v = job.v;
  const Reach reach = job.reach;
  const auto uStride = static_cast<Uint32>(kLanes * u.across);
  for (int y = reach.top; y < reach.bottom; ++y, u.start += u.down, v.start += v.down) {
    std::int64_t first = 0, last = reach.right - reach.left;
    u.narrow(first, last);
    v.narrow(first, last);
    if (first >= last) continue;
    const Uint32* upper = job.texels + (v.start >> 16) * pitch;
    const Uint32* lower = upper + pitch;
    const auto downwards = L::sharesOf(Pixels{} + static_cast<Uint32>(v.start >> 8 & 255));
    const std::int64_t firstPlace = u.start + u.across * first, lastPlace = u.start + u.across * (last - 1);
    const auto from = static_cast<int>(std::min(firstPlace, lastPlace) >> 16);
    const auto to = static_cast<int>(std::max(firstPlace, lastPlace) >> 16) + 1;
    // Room beyond the end for reading sixteen pixels and those to their right from any place.
    mixed.resize(static_cast<std::size_t>(to - from + 1 + 2 * kLanes));
    int column = from;
    for (; column + kLanes - 1 <= to; column += kLanes) {
      Pixels above, below;
      std::memcpy(&above, upper + column, sizeof above);
      std::memcpy(&below, lower + column, sizeof below);
      const Pixels pixels = Channels::of(above).towards(Channels::of(below), downwards).packed();
      std::memcpy(&mixed[static_cast<std::size_t>(column - from)], &pixels, sizeof pixels);
    }
    for (; column <= to; ++column) {
      const Pixels pixel = Channels::of(Pixels{upper[column]})
                               .towards(Channels::of(Pixels{lower[column]}), downwards)
                               .packed();
      mixed[static_cast<std::size_t>(column - from)] = pixel[0];
    }
    // Only the pixels of the screen that take something from the clear ends of the mixed row are left alone.
    const auto clear = [](Uint32 pixel) { return pixel >> 24 == 0; };
    const auto columns = std::span(mixed).first(static_cast<std::size_t>(to - from + 1));
    const auto seen = std::ranges::find_if_not(columns, clear);
    if (seen == columns.end()) continue;
    const auto lastSeen = std::ranges::find_if_not(columns | std::views::reverse, clear);
    const std::int64_t before = seen - columns.begin() - 1, after = columns.rend() - lastSeen;
    Axis{u.start - (from + before) * kWhole, u.across, 0, (after - before) * kWhole}.narrow(first, last);
    if (first >= last) continue;

    Uint32* screenAt =
        static_cast<Uint32*>(job.screen.pixels) + y * (job.screen.pitch / 4) + reach.left + first;
    Pixels us = u.placesFrom<kLanes>(first);
    for (auto count = static_cast<int>(last - first); count > 0;
         count -= kLanes, screenAt += kLanes, us += uStride) {
      Pixels places = (us >> 16) - static_cast<Uint32>(from);
      // Where the machine sorts eight pixels at once, the places are counted from the nearest; none is more
      // than fifteen pixels further on, as the picture is narrowed to no less than half.
      Uint32 nearest = 0;
      if constexpr (kLanes == 8) nearest = std::min(places[0], places[std::min(count, kLanes) - 1]);
      places -= nearest;
      if (count < kLanes) places &= Pixels(L::counting() < static_cast<Uint32>(count));
      const auto row = kLanes == 8 ? L::Neighbours::near(mixed.data() + nearest, places)
                                   : typename L::Neighbours(mixed.data(), places);
      if (L::allClear(row.left | row.right)) continue;
      brush.lay(row.mixed(L::sharesOf(us >> 8 & 255)), screenAt, count);
    }
  }
}

template <int kLanes>
[[gnu::always_inline]] inline void resampleWith(const Resampling& job, const Stamp& stamp) {
  const typename Lanes<kLanes>::Brush brush(stamp.tint, stamp.additive);
  switch (job.way) {
    case Resampling::Way::Turned: return resampleRows<kLanes, false>(job, brush);
    case Resampling::Way::Level: return resampleRows<kLanes, true>(job, brush);
    case Resampling::Way::LevelMixed: return resampleMixedRows<kLanes>(job, brush);
  }
}

// Resampling is most of what a busy picture costs, so where the machine can, it works on eight pixels at
// once. Each pixel comes out the same either way.
[[gnu::target("avx2"), gnu::flatten]] void resampleEightAtOnce(const Resampling& job, const Stamp& stamp) {
  resampleWith<8>(job, stamp);
}
[[gnu::flatten]] void resampleFourAtOnce(const Resampling& job, const Stamp& stamp) {
  resampleWith<4>(job, stamp);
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
  const Four::Brush brush(color, false);
  const auto white = Four::Channels::of(~Four::Pixels{});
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
  const Four::Brush brush(stamp.tint, stamp.additive);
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
      Four::Pixels pixels;
      std::memcpy(&pixels, source + x, sizeof pixels);
      if (Four::allClear(pixels)) continue;
      if (plain && Four::allClear(~pixels)) {
        std::memcpy(screen + x, &pixels, sizeof pixels);
      } else {
        brush.lay(Four::Channels::of(pixels), screen + x, 4);
      }
    }
    for (; x < area.w; ++x) brush.lay(Four::Channels::of(Four::Pixels{source[x]}), screen + x, 1);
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
  using enum Resampling::Way;
  const Resampling job{texels,
                       pitch,
                       screen_,
                       u,
                       v,
                       {left, top, right, bottom},
                       v.across != 0                      ? Turned
                       : std::abs(u.across) <= 2 * kWhole ? LevelMixed
                                                          : Level};
  if (eightAtOnce) return resampleEightAtOnce(job, stamp);
  resampleFourAtOnce(job, stamp);
}

}  // namespace torimel
