// One run of the game, from its title to its close, with or without a window. It owns the data folder, the
// preferences file, the link to the service, the platform and the present scene. Only one can exist at a
// time.
#pragma once

#include <filesystem>
#include <memory>

#include "app/service_link.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace torimel {

struct GameOptions {
  std::filesystem::path dataFolder;
  Settings settings;
  // The shape of the screen, which the game keeps for the whole run.
  int screenWidth = 1920, screenHeight = 1080;
  bool audible = false;
  // Sets the embedded service's clock, which then moves with game time instead of the real time.
  std::optional<LocalTime> clockStart;
  bool networkOn = true;
};

// The settings in `file`; if none is named, those in the data folder's settings.toml, or the defaults.
Settings loadSettings(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

class Game final {
 public:
  // Opens on the title. Throws, in words for the player, if it cannot.
  explicit Game(GameOptions options);
  ~Game();

  // Moves game time on by one frame, and commits what that wrote.
  void step();
  // Writes the changed values to the file. If that fails they stay in memory, and step() tries again.
  void commit();
  // Returns whether nothing was left out.
  bool draw(Screen& screen, Screen::Pace pace = Screen::Pace::Complete);

  SceneName sceneName() const { return sceneName_; }
  std::int64_t frame() const { return frame_; }
  double seconds() const { return static_cast<double>(frame_) / kFramesPerSecond; }
  ServiceLink& service() { return service_; }

 private:
  void load(SceneName name);

  std::int64_t frame_ = 0;
  DataFolder folder_;
  Preferences preferences_;
  ServiceLink service_;
  Platform platform_;
  Camera camera_;
  std::unique_ptr<Scene> scene_;
  SceneName sceneName_ = SceneName::Title;
  bool commitsFail_ = false;
};

}  // namespace torimel
