/*
 * Builds paths from two folders fixed at compile time and a font that the environment may
 * override. The check finds files through the same path functions and reads its list with
 * readFile, so an unreadable list also throws.
 */
#include "platform/assets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/drawing/font.h"

namespace torimel {

namespace fs = std::filesystem;

fs::path assetPath(std::string_view name) { return fs::path(TORIMEL_ASSETS) / name; }

fs::path generatedPath(std::string_view name) { return fs::path(TORIMEL_GENERATED) / name; }

fs::path fontPath() {
  const char* chosen = std::getenv("TORIMEL_FONT");
  // A variable that is set but empty still counts as chosen, and checkAssets then throws.
  return chosen ? chosen : "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // On Linux a directory can open as a stream without error, so the stream's state alone would let
  // one through.
  if (!file || fs::is_directory(path)) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

void checkAssets() {
  const auto require = [](const fs::path& path, const char* what) {
    if (!fs::exists(path)) throw std::runtime_error(what + (" is missing: " + path.string()));
  };
  require(fontPath(), "the font");
  Font::instance().prepareStandIns();
  require(generatedPath("icons/complete"), "the icon set");
  require(generatedPath("sounds/bgm.wav"), "the music");
  std::istringstream names(readFile(generatedPath("assets.txt")));
  for (std::string name; std::getline(names, name);) require(assetPath(name), "an asset");
}

}  // namespace torimel
