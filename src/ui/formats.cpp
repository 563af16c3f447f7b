#include "ui/formats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/math.h"

namespace torimel {
namespace {

constexpr int kSignificantDigits = 7;

// Each power of ten is spelled out, since a product of floats can miss the nearest one.
struct Unit {
  std::string_view word;
  float value;
  float tenth;
  float tenfold;
};

constexpr std::array<Unit, 10> kUnits{{
    {"", 1, 0.1f, 10},
    {"만", 1e4f, 1e3f, 1e5f},
    {"억", 1e8f, 1e7f, 1e9f},
    {"조", 1e12f, 1e11f, 1e13f},
    {"경", 1e16f, 1e15f, 1e17f},
    {"해", 1e20f, 1e19f, 1e21f},
    {"자", 1e24f, 1e23f, 1e25f},
    {"양", 1e28f, 1e27f, 1e29f},
    {"구", 1e32f, 1e31f, 1e33f},
    {"간", 1e36f, 1e35f, 1e37f},
}};

// A magnitude as digits × 10^(exponent - 6), where digits has seven places unless it is zero.
struct Decimal {
  int digits = 0;
  int exponent = 0;
};

Decimal toDecimal(float value) {
  if (value == 0) return {};
  // The library rounds a tie to even; the smallest step away from zero makes it round up instead.
  const double magnitude = std::nextafter(std::abs(double{value}), HUGE_VAL);
  char text[16];
  const char* end =
      std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific, kSignificantDigits - 1)
          .ptr;
  // The text is "d.dddddde±dd", and its first digit moves over the point to join the others.
  text[1] = text[0];
  Decimal decimal;
  const char* mark = std::from_chars(text + 1, end, decimal.digits).ptr;
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, decimal.exponent);
  return decimal;
}

// Rounds half up to `most` decimals, and drops trailing zeros until `least` decimals are left.
std::string fixed(Decimal number, int least = 0, int most = 0) {
  int shift = number.exponent - (kSignificantDigits - 1) + most;
  for (; shift < 0; ++shift) number.digits = (number.digits + (shift == -1 ? 5 : 0)) / 10;
  std::string text = std::to_string(number.digits);
  if (number.digits != 0) text.append(shift, '0');
  if (std::ssize(text) <= most) text.insert(0, most + 1 - text.size(), '0');
  for (; most > least && text.back() == '0'; --most) text.pop_back();
  if (most > 0) text.insert(text.size() - most, 1, '.');
  return text;
}

std::string whole(float value) { return fixed(toDecimal(value)); }

// A fraction counted in hundredths. What rounds to zero has no sign.
std::string hundredths(float fraction, int least = 0, int most = 0) {
  Decimal number = toDecimal(fraction);
  number.exponent += 2;
  const std::string text = fixed(number, least, most);
  return fraction < 0 && text.find_first_not_of("0.") != std::string::npos ? '-' + text : text;
}

// Puts a unit's word before the last four digits, and the word of the unit below it after them.
std::string inTwoUnits(std::string digits, size_t unit) {
  digits.insert(digits.size() - 4, kUnits[unit].word).append(kUnits[unit - 1].word);
  return digits;
}

// The largest unit that a finite amount reaches, and 0 if it reaches none.
size_t unitOf(float amount) {
  if (!std::isfinite(amount)) return 0;
  return std::ranges::count_if(kUnits.begin() + 1, kUnits.end(),
                               [&](const Unit& unit) { return amount >= unit.value; });
}

std::string roundedToEven(float amount) { return floatText(std::nearbyint(amount)); }

// Below a tenth of a percent one decimal always shows, so that nothing reads as a bare "0%".
std::string percentage(float fraction, int decimals) {
  if (!std::isfinite(fraction)) return floatText(fraction);
  return hundredths(fraction, fraction >= 0.001f ? 0 : 1, decimals) + '%';
}

}  // namespace

std::string changefloat(float haveGold) {
  const size_t unit = unitOf(haveGold);
  if (unit == 0) return roundedToEven(haveGold);
  return inTwoUnits(whole(haveGold / kUnits[unit - 1].value), unit);
}

std::string changefloat2(float haveGold) {
  const size_t index = unitOf(haveGold);
  if (index == 0) return roundedToEven(haveGold);
  const Unit& unit = kUnits[index];
  // The thousands are left out of "1E+08" and, where the text is plain digits, of "10500".
  if (haveGold >= unit.tenfold || floatText(haveGold)[1] == (index == 1 ? '0' : 'E')) {
    return whole(haveGold / unit.value).append(unit.word);
  }
  std::string text = whole(haveGold / unit.tenth);
  return text.insert(text.size() - 1, unit.word).append("천").append(kUnits[index - 1].word);
}

std::string changeper(float haveGold) {
  if (!std::isfinite(haveGold)) return floatText(haveGold);
  if (haveGold >= 1e6f) return inTwoUnits(hundredths(haveGold / 1e4f), 2) + '%';
  if (haveGold >= 100) return inTwoUnits(hundredths(haveGold), 1) + '%';
  return percentage(haveGold, haveGold >= 10 ? 0 : 2);
}

std::string changeper2(float haveGold) { return percentage(haveGold, haveGold >= 0.1f ? 2 : 4); }

std::string changetime(float haveGold) {
  if (!std::isfinite(haveGold)) return floatText(haveGold);
  const int seconds = toInt(haveGold);
  if (seconds >= 3600) {
    return fmt::format("{}시간 {}분", seconds / 3600, toInt(std::fmod(haveGold, 3600.0f) / 60));
  }
  if (seconds >= 60) return fmt::format("{}분 {}초", seconds / 60, seconds % 60);
  return fmt::format("{}초", seconds);
}

std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (value < 0) return '-' + floatText(-value);
  if (std::isinf(value)) return "Infinity";
  constexpr int kDecimals = kSignificantDigits - 1;
  const Decimal number = toDecimal(value);
  if (number.exponent >= kSignificantDigits || number.exponent < -4) {
    return fmt::format("{}E{:+03}", fixed({number.digits, 0}, 0, kDecimals), number.exponent);
  }
  return fixed(number, 0, kDecimals - number.exponent);
}

}  // namespace torimel
