// unpack-icons ICONS.JSON FOLDER
// Splits the icon set into one small file of unpainted paths for each icon, so that the game reads only the
// icons that it shows.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

std::string withoutPaint(std::string body) {
  constexpr std::string_view kPaint = R"( fill="currentColor")";
  for (auto at = body.find(kPaint); at != body.npos; at = body.find(kPaint, at))
    body.erase(at, kPaint.size());
  return body;
}

void write(const std::filesystem::path& path, const std::string& text) {
  if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: unpack-icons ICONS.JSON FOLDER");
  const auto set = nlohmann::json::parse(std::ifstream(argv[1]));
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  for (const auto& [name, icon] : set.at("icons").items())
    write(folder / (name + ".paths"), withoutPaint(icon.at("body")));
  write(folder / "complete", "");
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
