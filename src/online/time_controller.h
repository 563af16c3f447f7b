// The game's calendar. It reads the server's clock as the main scene starts and at each midnight, counts the
// time itself in between, and so drives the resets, the rest reward, the ranking posts and the autosave.
#pragma once

#include "online/server_pages.h"
#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class TimeController final : public Singleton<TimeController>, public ServicePanels {
 public:
  Ref<Object> nointernetpanel;
  Ref<Text> nointernettitle;

  // Saves to the cloud at once, and checks the server's status and the account's ban.
  void savedata();
  void checkStatus() { start(readStatusPage()); }

 private:
  void onEnable() override;
  Routine keepTime();
  Routine autosave();
  Routine readStatusPage();

  // `secondsHere` is how long the player has been back, or nothing if the game has run since the last sync.
  void sync(const ServerClockPage& now, std::optional<float> secondsHere);
  void tictoc();

  static void resetdailyindex();
  static void resetweekindex();
  static void resetmonthindex();
  static void checkadbuffcooltime(float time);
  static void checkaddiacooltime(float time);
};

}  // namespace torimel
