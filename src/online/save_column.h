// The text in which the saved values of one type travel to the cloud and back: "key║value◙" for each key, in
// the order of the type's registry. Floats keep seven digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace torimel {

// T is int, float or std::string.
template <class T>
std::string SaveColumnText();

// Nothing if any piece of the text is malformed.
template <class T>
std::optional<std::vector<Preferences::Entry>> parseSaveColumn(std::string_view text);

}  // namespace torimel
