#include "wire/settings_file.h"

#include <fmt/core.h>

#include <fstream>
#include <iterator>

namespace torimel::wire {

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
  return text;
}

}  // namespace torimel::wire
