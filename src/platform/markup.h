// Text as the widgets take it: UTF-8, in which <color=#rrggbb> or <color=red> colours what follows up to
// </color>. Any other "<" stands for itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace torimel {

struct Letter {
  char32_t code;
  std::optional<Color> color;
};

std::vector<Letter> parseMarkup(std::string_view markup);
// What a reader sees: the text without its tags.
std::string plainText(std::string_view markup);

std::string colored(std::string_view markup, Color color);
// Makes text from outside safe to put among markup: it shows as it is, on one line, and colours nothing.
std::string literal(std::string_view text);

// Bytes that are not UTF-8 become "?".
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace torimel
