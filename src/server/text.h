// Reading the texts that arrive from outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torimel::server {

// The characters of a text, unless it is not UTF-8 or is more than one line: it holds a control character, a
// line break of any kind or a separator of paragraphs.
std::optional<std::u32string> decodeLine(std::string_view text);

// Whether the text is one line of at most so many characters, not all of them invisible.
bool isLine(std::string_view text, std::size_t maxCharacters);

// A text that other players will read, as they may be shown it: without the marks that would reach beyond it,
// and then one line of at most so many characters, not all of them invisible. Nothing if it is no such line.
std::optional<std::string> lineForOthers(std::string_view text, std::size_t maxCharacters);

}  // namespace torimel::server
