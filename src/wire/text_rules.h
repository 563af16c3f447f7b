// What the game and its service must read alike in the texts that pass between them.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace torimel {

// Nothing unless all of `text` is one number that fits.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// A digit, a Latin letter or a complete Hangul syllable.
constexpr bool isNicknameLetter(char32_t code) {
  return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z') ||
         (code >= U'가' && code <= U'힣');
}

}  // namespace torimel
