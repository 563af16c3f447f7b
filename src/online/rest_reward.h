// What the hero earned while the game was closed, and the panel that offers it.
#pragma once

#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class RestReward final : public Singleton<RestReward> {
 public:
  Ref<Widget> restrewardpanel, showadrestbtn;
  Ref<Text> restpaneltime, restpanelgold, restpanelupgradestone, restpaneltreasurekey, restpanelsoulstone;

  // Pays the reward for so many seconds away, and shows what it was.
  void changerestrewardpanel(float time);
  // Doubles the reward, once.
  void changerestrewardad();
  // Closes the panel.
  void getrestreward();

 private:
  void pay();
  void showAmounts(std::string time, bool doubled) const;

  float resttime = 0;
  float getgold = 0, getupgradestone = 0, gettreasurekey = 0, getsoulstone = 0;
  struct Paid {
    float gold = 0, upgradestone = 0, treasurekey = 0, soulstone = 0;
  } paid_;
};

}  // namespace torimel
