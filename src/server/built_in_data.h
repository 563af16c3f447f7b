// Files that the build puts into the service.
#pragma once

#include <string_view>

namespace torimel::server {

// JSON arrays of the words that chat masks.
extern const std::string_view kFilteredKoreanWords;
extern const std::string_view kFilteredEnglishWords;

// The text of default_settings.toml.
extern const std::string_view kDefaultSettings;

}  // namespace torimel::server
