// What the settings file can say. docs/settings.example.toml explains each setting.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace torimel {

struct Settings {
  int windowWidth = 1600, windowHeight = 900;
  bool fullscreen = false;

  // Empty runs the service inside the game.
  std::string serverAddress;
  // Lets an http:// address name another machine than this one, so that the sign-in crosses the network
  // unencrypted.
  bool unsafePlainHttp = false;
  // The ids under which the service keeps the two rankings.
  std::string powerRanking = "power", dungeon3Ranking = "dungeon3";

  // A debug build signs in with the development account.
  bool debugBuild = false;
  std::string developmentId, developmentPassword;

  std::array<std::string, 2> couponCodes{"TORIMEL", "WELCOME"};
  std::string communityAddress, reviewAddress;

  // Names the rewarded ad to whoever supplies the ads.
  std::string adUnit;

  // Where these were read, if anywhere. The embedded service reads its [[service.ranking]] tables there.
  std::filesystem::path file;

  // Throws an error that names the file and the line of whatever is malformed, unknown or of the wrong type.
  static Settings load(const std::filesystem::path& file);
};

}  // namespace torimel
