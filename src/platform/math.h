// The small value types of geometry and colour.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace torimel {

// The one way from a float to an int: truncates, stops at the ends of the int range, and takes NaN as 0.
constexpr int toInt(float value) {
  constexpr float kLimit = 2147483648.0f;
  if (value != value) return 0;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int roundToInt(float value) { return toInt(std::floor(value + 0.5f)); }

// The nearest int to a number of any size, halves away from zero: stops at the ends of the int range, and
// takes NaN as 0.
inline int nearestInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (value != value) return 0;
  return static_cast<int>(std::clamp(std::round(value), double{Limits::min()}, double{Limits::max()}));
}

// `from` less `amount`. Equal amounts differ by nothing, infinite ones too, where the plain difference of two
// equal infinities is NaN: a reward of Infinity that has been paid leaves nothing to pay, and a hit of
// Infinity leaves nothing of a health of Infinity.
template <std::floating_point Number>
constexpr Number difference(Number from, Number amount) {
  return from == amount ? 0 : from - amount;
}

// A power in single precision, as the rules work them all out.
inline float raised(float base, std::int64_t exponent) {
  return std::pow(base, static_cast<float>(exponent));
}

// Brings any float into 0..1; NaN becomes 0.
constexpr float clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

// The value a share `t` of the way from `from` to `to`, never beyond either.
template <class T>
constexpr T mix(T from, T to, float t) {
  return from + (to - from) * clamp01(t);
}

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
  constexpr Vec2 operator/(Vec2 other) const { return {x / other.x, y / other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  static constexpr Rect around(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  }

  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  constexpr Vec2 corner() const { return {x, y}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  constexpr Rect grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  constexpr bool contains(const Rect& r) const {
    return r.x >= x && r.right() <= right() && r.y >= y && r.bottom() <= bottom();
  }
  constexpr bool overlaps(const Rect& r) const {
    return r.x < right() && x < r.right() && r.y < bottom() && y < r.bottom();
  }
  constexpr Rect within(const Rect& r) const {
    const float left = std::max(x, r.x), top = std::max(y, r.y);
    return {left, top, std::max(0.0f, std::min(right(), r.right()) - left),
            std::max(0.0f, std::min(bottom(), r.bottom()) - top)};
  }
};

// Red, green, blue and opacity, each from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  constexpr bool operator==(const Color&) const = default;

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr std::uint32_t hex() const { return byteOf(r) << 16 | byteOf(g) << 8 | byteOf(b); }
  static constexpr std::uint8_t byteOf(float channel) {
    return static_cast<std::uint8_t>(toInt(clamp01(channel) * 255 + 0.5f));
  }
};

constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
  return {(hex >> 16 & 255) / 255.0f, (hex >> 8 & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

// A fill that runs from one colour at the top to another at the bottom.
struct Gradient {
  Color top, bottom;

  constexpr bool operator==(const Gradient&) const = default;
};

inline constexpr Color kWhite{}, kBlack{0, 0, 0, 1}, kClear{0, 0, 0, 0};

// Every outline in the game has this colour.
inline constexpr Color kInk = rgb(0x1d1633);

}  // namespace torimel
