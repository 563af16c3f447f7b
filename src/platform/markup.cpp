#include "platform/markup.h"

#include <fmt/core.h>

#include <boost/locale/utf.hpp>
#include <charconv>

namespace torimel {
namespace {

using Utf8 = boost::locale::utf::utf_traits<char>;

// A private-use character that shows as "<" but never opens a tag.
constexpr char32_t kLiteralBracket = U'\ue000';

constexpr std::pair<std::string_view, std::uint32_t> kNamedColors[] = {
    {"white", 0xffffff}, {"black", 0x000000}, {"grey", 0x808080},   {"red", 0xff0000},    {"green", 0x008000},
    {"lime", 0x00ff00},  {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500}, {"cyan", 0x00ffff}};

std::optional<Color> parseColor(std::string_view text) {
  for (const auto& [name, hex] : kNamedColors) {
    if (text == name) return rgb(hex);
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
  std::uint32_t value = 0;
  if (std::from_chars(text.begin() + 1, text.end(), value, 16).ptr != text.end()) return {};
  return text.size() == 7 ? rgb(value) : rgb(value >> 8, static_cast<float>(value & 255) / 255);
}

char32_t takeCode(std::string_view& text) {
  auto next = text.begin();
  const auto code = Utf8::decode(next, text.end());
  const bool valid = code != boost::locale::utf::illegal && code != boost::locale::utf::incomplete;
  text.remove_prefix(valid ? static_cast<std::size_t>(next - text.begin()) : 1);
  return valid ? code : U'?';
}

// Takes a tag off the front of `text` if one stands there.
bool takeTag(std::string_view& text, std::vector<Color>& open) {
  constexpr std::string_view kOpen = "<color=", kClose = "</color>";
  if (text.starts_with(kClose) && !open.empty()) {
    open.pop_back();
    text.remove_prefix(kClose.size());
    return true;
  }
  if (!text.starts_with(kOpen)) return false;
  const auto end = text.find('>');
  const auto color =
      end == text.npos ? std::nullopt : parseColor(text.substr(kOpen.size(), end - kOpen.size()));
  if (!color) return false;
  open.push_back(*color);
  text.remove_prefix(end + 1);
  return true;
}

}  // namespace

std::vector<Letter> parseMarkup(std::string_view markup) {
  std::vector<Letter> letters;
  std::vector<Color> open;
  while (!markup.empty()) {
    if (takeTag(markup, open)) continue;
    const char32_t code = takeCode(markup);
    letters.push_back({code == kLiteralBracket ? U'<' : code});
    if (!open.empty()) letters.back().color = open.back();
  }
  return letters;
}

std::string plainText(std::string_view markup) {
  std::u32string codes;
  for (const Letter& letter : parseMarkup(markup)) codes += letter.code;
  return encodeUtf8(codes);
}

std::string colored(std::string_view markup, Color color) {
  return fmt::format("<color=#{:06x}>{}</color>", color.hex(), markup);
}

std::string literal(std::string_view text) {
  std::u32string codes = decodeUtf8(text);
  for (char32_t& code : codes) {
    if (code == U'<') code = kLiteralBracket;
    if (code < U' ') code = U' ';
  }
  return encodeUtf8(codes);
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) codes += takeCode(text);
  return codes;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t code : text) Utf8::encode(code, std::back_inserter(bytes));
  return bytes;
}

}  // namespace torimel
