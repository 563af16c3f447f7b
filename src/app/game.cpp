/*
 * Holds a run together: the constructor loads the saved values and opens the title, step() moves
 * the scene on and then saves, and the destructor closes the scene before a last save. commit() is
 * the one way to the file, and it turns a failed write into a single alert and a slower retry.
 */
#include "app/game.h"

#include "content/main_scene.h"
#include "content/screens/system_screens.h"
#include "content/title_scene.h"
#include "platform/log.h"
#include "store/smart_security.h"
#include "ui/sound_controller.h"

namespace torimel {

Settings loadSettings(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
  if (!file.empty()) return Settings::load(file);
  const auto usual = dataFolder / "settings.toml";
  return std::filesystem::exists(usual) ? Settings::load(usual) : Settings();
}

Game::Game(GameOptions options)
    : folder_(options.dataFolder),
      preferences_(folder_.preferencesFile(options.settings.serverAddress)),
      service_(folder_.path(), options.settings, std::bind_front(&Game::seconds, this), options.clockStart),
      platform_(std::move(options.settings), service_.clients()),
      camera_{options.screenWidth, options.screenHeight} {
  service_.clients().connection.setNetworkOn(options.networkOn);
  SmartSecurity::load(preferences_);
  if (options.audible) platform_.audio.openDevice();
  sound.start();
  load(SceneName::Title);
  if (const auto& kept = preferences_.setAside()) {
    // The title goes on to the account's cloud copy, if it has one, so the game need not start empty.
    showAlert("저장 파일을 읽을 수 없어 " + kept->filename().string() +
              " 이름으로 보관했습니다. 서버에 저장된 진행이 있으면 불러옵니다.");
  }
  commit();
}

// Closing the scene lets whatever was under way finish, and that may write.
Game::~Game() {
  scene_.reset();
  commit();
  SmartSecurity::letGo(preferences_);
}

void Game::step() {
  ++frame_;
  platform_.events.deliver();
  scene_->step();
  // The scene is replaced only after its own step has returned. The request is cleared before the
  // load, so one made while the new scene opens is kept for the next step.
  if (const auto name = std::exchange(platform_.sceneToLoad, {})) load(*name);
  // While saving fails, it is tried once per second of game time instead of on each frame.
  if (!commitsFail_ || frame_ % kFramesPerSecond == 0) commit();
}

void Game::commit() try {
  SmartSecurity::commit(preferences_);
  if (std::exchange(commitsFail_, false)) logging::info("Saving works again");
} catch (const std::runtime_error& failure) {
  // Only the first failure in a row is reported; a commit that succeeds arms the report again.
  if (std::exchange(commitsFail_, true)) return;
  logging::error("The game cannot be saved: {}", failure.what());
  // The destructor commits when the scene is gone, and then only the log can tell.
  if (scene_)
    showAlert("기기에 저장하지 못했습니다. 저장 공간을 확인해 주세요. 게임을 켜 두면 계속 다시 시도합니다.");
}

bool Game::draw(Screen& screen, Screen::Pace pace) {
  return screen.draw(
      camera_.canvasSize(), [this](Painter& painter) { scene_->draw(painter); }, pace);
}

void Game::load(SceneName name) {
  // Without this the new scene would be built while the old one still lived.
  scene_.reset();
  scene_ = std::make_unique<Scene>(camera_);
  sceneName_ = name;
  name == SceneName::Title ? buildTitleScene() : buildMainScene();
  scene_->open();
}

}  // namespace torimel
