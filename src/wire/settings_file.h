// The settings file, which the game and its service both read, and the one form in which both say what is
// wrong in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torimel::wire {

// "FILE:LINE: PROBLEM", as a compiler says it, or "FILE: PROBLEM" for line 0, a problem of the whole file.
std::runtime_error settingsError(const std::filesystem::path& file, std::uint32_t line,
                                 std::string_view problem);

// The file's text. Throws a settingsError if it is missing or cannot be read, or if a key in it has more
// parts than any setting, before a parser spends its stack on thousands.
std::string readSettingsFile(const std::filesystem::path& file);

}  // namespace torimel::wire
