// The small steps of reading what the service sends as plain text.
#pragma once

#include <optional>
#include <string_view>

namespace torimel {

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
