// Reading the texts that arrive from outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torimel::server {

// The characters of a text, unless it is not UTF-8 or holds a control character such as a line break.
std::optional<std::u32string> decodeLine(std::string_view text);

// Whether the text is one line of at most so many characters, not all of them invisible.
bool isLine(std::string_view text, std::size_t maxCharacters);

// The text without the marks that turn the writing direction; text that is not one line stays as it is.
std::string withoutDirectionControls(std::string_view text);

}  // namespace torimel::server
