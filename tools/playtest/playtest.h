// The real game without a window, played by code. Tests, benchmarks and the playtest program stand on this.
// It owns the Game; whatever cannot be done throws, saying why.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "playtest/temporary_folder.h"

namespace torimel {

// Reads "2026-03-10T09:00:00".
LocalTime parseLocalTime(const std::string& text);

struct PlaytestOptions {
  // Empty takes a temporary folder.
  std::filesystem::path dataFolder;
  std::uint32_t seed = 1;
  int screenWidth = 1920, screenHeight = 1080;
  Settings settings;
  // The embedded service's date and time when the game opens.
  LocalTime clock = parseLocalTime("2026-03-10T09:00:00");
};

class Playtest {
 public:
  explicit Playtest(PlaytestOptions options = {});
  ~Playtest();

  Game& game();

  // Goes through the title until the main scene has run for a second.
  void enter(const std::string& nickname = {});
  // Closes the game in the ordinary way, moves the embedded service's clock on, and opens on the title.
  void restart(float secondsAway = 0);

  // Makes every request to the service fail, or work again. It holds across restarts.
  void network(bool on);
  // Runs an operator's command on the embedded service, with `input` as its standard input.
  void operate(std::vector<std::string> arguments, const std::string& input = {});

  void frames(int count);
  void wait(float seconds);
  // Steps until slides and pop-ins have come to rest, for two seconds at most.
  void settle();

  void tap(const std::string& name) { hold(name, 0); }
  void hold(const std::string& name, int frameCount);
  void slide(const std::string& name, float value);
  void type(const std::string& name, const std::string& text);
  void back();

  // The pixel of the screen at the middle of a control.
  Vec2 where(const std::string& name);
  std::vector<std::string> controls();
  std::vector<std::string> texts();
  std::vector<std::string> problems();
  // The one-shots played since the last call.
  std::vector<std::string> sounds() { return std::exchange(played_, {}); }
  void shot(const std::filesystem::path& file);

 private:
  void open();
  Widget& reach(const std::string& name);

  TemporaryFolder temporary_;
  PlaytestOptions options_;
  bool networkOn_ = true;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Screen> screen_;
  std::vector<std::string> played_;
};

}  // namespace torimel
