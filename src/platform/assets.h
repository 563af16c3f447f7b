// Where the game's read-only files are. The build says where, and lists the files that must be there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torimel {

// A file of the assets folder, such as "figures/hero.svg".
std::filesystem::path assetPath(std::string_view name);
// A file that the build made, such as "sounds/touch.wav".
std::filesystem::path generatedPath(std::string_view name);
std::filesystem::path fontPath();

// The whole file. Throws an error that names it if it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Throws an error that names the first file that the game needs and cannot find.
void checkAssets();

}  // namespace torimel
