// The text in which the saved values of one type travel to the cloud and back: "key║value◙" for each key, in
// the order of the type's registry. Floats keep seven digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace torimel {

// One key's part of a column: "key║value◙".
struct SavePiece {
  std::string key, text;
};

// T is int, float or std::string. A value whose piece would not read back as that key's value alone, such as
// a text that holds one of the two marks, is left out and logged, so that every column written reads back as
// it was meant.
template <class T>
std::vector<SavePiece> SaveColumnPieces();
std::string joined(const std::vector<SavePiece>& pieces);
template <class T>
std::string SaveColumnText() {
  return joined(SaveColumnPieces<T>());
}

// Nothing if any piece of the text is malformed.
template <class T>
std::optional<std::vector<Preferences::Entry>> parseSaveColumn(std::string_view text);

}  // namespace torimel
