// The chat's word filter.
#pragma once

#include <string>
#include <string_view>

namespace torimel::server {

// Puts a star for each character of a filtered word. A Korean word counts wherever it stands, since endings
// join it without a space; an English one counts only as a whole word, in either case.
std::string maskFilteredWords(std::string_view line);

}  // namespace torimel::server
