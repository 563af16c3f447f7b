// All the sound of the game. There is one controller, `sound`, and it outlives the scenes, so the music runs
// without a break.
#pragma once

#include <functional>
#include <string_view>

#include "platform/audio.h"

namespace torimel {

class SoundController final {
 public:
  // Hears the name of each one-shot as it is played.
  std::function<void(std::string_view)> listener;

  // Runs once as the game opens.
  void start();
  void startbgm();
  // Applies the three saved volumes.
  void changesound();
  // Silences the battle behind a panel, and brings it back.
  void goui();
  void gostage();

  void starttouch() { play(__func__, Channel::Interface, "touch"); }
  void startget() { play(__func__, Channel::Interface, "get"); }
  void startupgradesuc() { play(__func__, Channel::Interface, "upgradesuc"); }
  void startupgradefail() { play(__func__, Channel::Interface, "upgradefail"); }
  void startupgradeacesuc() { play(__func__, Channel::Interface, "aceupgradesuc"); }
  void startmake() { play(__func__, Channel::Interface, "make"); }
  void startsell() { play(__func__, Channel::Interface, "sell"); }
  void startwarn() { play(__func__, Channel::Interface, "warning"); }
  void startfireskill() { play(__func__, Channel::Effects, "skillsound"); }
  void startchahit() { play(__func__, Channel::Effects, "chahit"); }
  void startmonsterhit() { play(__func__, Channel::Effects, "monsterhit"); }

 private:
  void play(std::string_view name, Channel channel, std::string_view clip) const;
};

inline SoundController sound;

}  // namespace torimel
