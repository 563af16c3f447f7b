/*
 * Decodes UTF-8 from outside into code points and judges the line on those, so a limit counts code
 * points and not bytes. Both isLine and lineForOthers start with decodeLine and stop there if it
 * gives nothing.
 */
#include "server/text.h"

#include <boost/locale/encoding_utf.hpp>
#include <boost/locale/utf.hpp>

#include "wire/text_rules.h"

namespace torimel::server {
namespace {

bool isShortLine(const std::u32string& characters, std::size_t maxCharacters) {
  return characters.size() <= maxCharacters && !isBlank(characters);
}

}  // namespace

std::optional<std::u32string> decodeLine(std::string_view text) {
  namespace utf = boost::locale::utf;
  std::u32string characters;
  for (auto next = text.begin(); next != text.end();) {
    const utf::code_point c = utf::utf_traits<char>::decode(next, text.end());
    // Malformed and cut-off sequences decode to values that fail the validity test. An empty text
    // never gets here and gives an empty string, not nothing.
    if (!utf::is_valid_codepoint(c) || endsLine(c)) return {};
    characters.push_back(c);
  }
  return characters;
}

bool isLine(std::string_view text, std::size_t maxCharacters) {
  const auto characters = decodeLine(text);
  return characters && isShortLine(*characters, maxCharacters);
}

std::optional<std::string> lineForOthers(std::string_view text, std::size_t maxCharacters) {
  auto characters = decodeLine(text);
  if (!characters) return {};
  *characters = asShownToOthers(std::move(*characters));
  // Checked after the conversion, which may change the count or leave nothing visible.
  if (!isShortLine(*characters, maxCharacters)) return {};
  return boost::locale::conv::utf_to_utf<char>(*characters);
}

}  // namespace torimel::server
