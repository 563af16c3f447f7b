/*
 * Marks the bytes of filtered words in two passes over one shared mask, then rebuilds the line
 * from it. Words that overlap therefore never give a character two stars. Matching uses a lowered
 * copy of the same length, so its offsets fit the original.
 */
#include "server/word_filter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/built_in_data.h"

namespace torimel::server {
namespace {

using Words = std::vector<std::string>;

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// UTF-8 bytes after the first have the form 10xxxxxx, so a three-byte Hangul syllable gives one
// star.
bool continuesCharacter(char c) { return (c & 0xC0) == 0x80; }

void mark(const std::string& line, const Words& words, bool wholeWordsOnly, std::vector<bool>& masked) {
  for (const std::string& word : words) {
    for (auto at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
      // At the end of the line this reads the string's terminating null, which is no letter.
      const bool whole = (at == 0 || !isLetter(line[at - 1])) && !isLetter(line[at + word.size()]);
      if (whole || !wholeWordsOnly) std::fill_n(masked.begin() + static_cast<long>(at), word.size(), true);
    }
  }
}

}  // namespace

std::string maskFilteredWords(std::string_view line) {
  static const auto korean = nlohmann::json::parse(kFilteredKoreanWords).get<Words>();
  static const auto english = nlohmann::json::parse(kFilteredEnglishWords).get<Words>();

  std::string lowered(line);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  std::vector<bool> masked(line.size());
  mark(lowered, korean, false, masked);
  mark(lowered, english, true, masked);

  std::string result;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!masked[i]) {
      result += line[i];
    } else if (!continuesCharacter(line[i])) {
      result += '*';
    }
  }
  return result;
}

}  // namespace torimel::server
