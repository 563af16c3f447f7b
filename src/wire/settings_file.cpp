#include "wire/settings_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace torimel::wire {
namespace {

// No setting is named by more parts than a few, while a key of thousands would cost the parser its stack.
constexpr int kMostKeyParts = 16;

// The line of the first key of more than kMostKeyParts parts, if any. A key is one line, so no line may have
// more dots outside its texts and comments than such a key; no setting takes a number with a dot either.
std::optional<int> lineOfTooDeepKey(std::string_view text) {
  int line = 1, dots = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      ++line;
      dots = 0;
    } else if (c == '.' && ++dots >= kMostKeyParts) {
      return line;
    } else if (c == '#') {
      at = std::min(text.find('\n', at), text.size()) - 1;
    } else if (c == '"' || c == '\'') {
      // A text ends at the next quote of its kind that no backslash escapes; a text of three quotes at the
      // next three.
      const std::string_view quote =
          text.substr(at).starts_with(std::string(3, c)) ? text.substr(at, 3) : text.substr(at, 1);
      std::size_t end = at + quote.size();
      while (end < text.size() && !text.substr(end).starts_with(quote))
        end += c == '"' && text[end] == '\\' ? 2 : 1;
      for (std::size_t i = at; i < std::min(end, text.size()); ++i) line += text[i] == '\n';
      at = std::min(end + quote.size(), text.size()) - 1;
    }
  }
  return {};
}

}  // namespace

std::runtime_error settingsError(const std::filesystem::path& file, std::uint32_t line,
                                 std::string_view problem) {
  if (line == 0) return std::runtime_error(fmt::format("{}: {}", file.string(), problem));
  return std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem));
}

std::string readSettingsFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) throw settingsError(file, 0, "the file is missing");
  if (std::filesystem::is_directory(file, error))
    throw settingsError(file, 0, "this is a folder, not a file");
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw settingsError(file, 0, "the file cannot be read");
  std::string text{std::istreambuf_iterator<char>(stream), {}};
  if (stream.bad()) throw settingsError(file, 0, "the file cannot be read");
  if (const auto line = lineOfTooDeepKey(text)) {
    throw settingsError(
        file, static_cast<std::uint32_t>(*line),
        fmt::format("a key has more than {} parts, and no setting is named so deep", kMostKeyParts));
  }
  return text;
}

}  // namespace torimel::wire
