// The small steps of reading what the service sends as plain text.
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

// Returns what stands before the first `mark` and leaves in `text` what follows it; nothing without a mark.
inline std::optional<std::string_view> takeUpTo(std::string_view& text, std::string_view mark) {
  const auto place = text.find(mark);
  if (place == text.npos) return {};
  const std::string_view before = text.substr(0, place);
  text.remove_prefix(place + mark.size());
  return before;
}

inline bool mentions(std::string_view text, std::string_view words) { return text.find(words) != text.npos; }

}  // namespace torimel
