/*
 * Walks a text one UTF-8 character at a time: the decoder gives each character's code and length,
 * and the loop copies its bytes or writes an escape, by the rules of text_rules.h.
 */
#include "wire/log_text.h"

#include <fmt/core.h>

#include <utility>

#include "wire/text_rules.h"

namespace torimel {
namespace {

// The character that begins `text` and its length in bytes; a length of 0 where no character of UTF-8 begins.
std::pair<char32_t, std::size_t> firstCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty; the loop below calls only while bytes remain.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
  // Keeps the lead's payload bits: E2 80 AE gives 2, then 0x80, then 0x202E.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, such as C0 8A for a line feed, and surrogates.
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

}  // namespace

std::string escapedForLog(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto [code, length] = firstCharacter(text.substr(at));
    if (length == 0) {
      // Steps over one byte only, so a whole character right after a broken one is still read.
      line += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[at++]));
      continue;
    }
    if (endsLine(code) || isMarkKeptFromOthers(code)) {
      line += code < 0x100 ? fmt::format("\\x{:02X}", static_cast<unsigned>(code))
                           : fmt::format("\\u{{{:04X}}}", static_cast<unsigned>(code));
    } else {
      line += text.substr(at, length);
    }
    at += length;
  }
  return line;
}

}  // namespace torimel
