// What the game and its service must read alike in the texts that pass between them.
#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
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

// A character that ends a line or is no part of one: a control, such as a line feed or a tab, or a separator
// of lines or paragraphs, which a reader may draw as a line break.
constexpr bool endsLine(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

// The marks that no line read by others keeps. The embeddings, overrides and isolates of the writing
// direction each turn the text that follows them, even past the end of their own line; the byte order mark
// tells a reader that a new text begins, and one reader drops it where another shows it.
constexpr bool isMarkKeptFromOthers(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

// A character that takes no room and shows nothing by itself: a joiner, a mark of direction, a variation
// selector, a soft hyphen, a tag. Such characters stay in a text, where an emoji sequence needs its joiners
// and selectors; only drawing passes over them.
constexpr bool isZeroWidth(char32_t code) {
  return code == 0xAD || code == 0x34F || code == 0x61C || code == 0x180E ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x206F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF ||
         (code >= 0x1D173 && code <= 0x1D17A) || (code >= 0xE0000 && code <= 0xE007F) ||
         (code >= 0xE0100 && code <= 0xE01EF);
}

// A character that shows nothing: a space of any width, a Hangul or Braille blank, or one of no width.
constexpr bool isInvisible(char32_t code) {
  return isZeroWidth(code) || code == U' ' || code == 0xA0 || code == 0x115F || code == 0x1160 ||
         code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
         code == 0x202F || code == 0x205F || code == 0x2800 || code == 0x3000 || code == 0x3164 ||
         code == 0xFFA0;
}

// Whether the text would show nothing at all, so that it counts as empty.
constexpr bool isBlank(std::u32string_view text) { return std::ranges::all_of(text, isInvisible); }

// The first `most` characters of a UTF-8 text.
constexpr std::string_view firstCharacters(std::string_view text, std::size_t most) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == most) return text.substr(0, i);
  }
  return text;
}

// A line as it may be shown to others.
inline std::u32string asShownToOthers(std::u32string text) {
  std::erase_if(text, isMarkKeptFromOthers);
  return text;
}

}  // namespace torimel
