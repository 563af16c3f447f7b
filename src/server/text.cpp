#include "server/text.h"

#include <boost/locale/encoding_utf.hpp>
#include <boost/locale/utf.hpp>

#include "wire/text_rules.h"

namespace torimel::server {

std::optional<std::u32string> decodeLine(std::string_view text) {
  namespace utf = boost::locale::utf;
  std::u32string characters;
  for (auto next = text.begin(); next != text.end();) {
    const utf::code_point c = utf::utf_traits<char>::decode(next, text.end());
    if (!utf::is_valid_codepoint(c) || c < 0x20 || (c >= 0x7F && c < 0xA0)) return {};
    characters.push_back(c);
  }
  return characters;
}

bool isLine(std::string_view text, std::size_t maxCharacters) {
  const auto characters = decodeLine(text);
  return characters && characters->size() <= maxCharacters && !isBlank(*characters);
}

std::string withoutDirectionControls(std::string_view text) {
  const auto characters = decodeLine(text);
  if (!characters) return std::string(text);
  return boost::locale::conv::utf_to_utf<char>(torimel::withoutDirectionControls(*characters));
}

}  // namespace torimel::server
