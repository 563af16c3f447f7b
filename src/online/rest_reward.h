// What the hero earned while the game was closed, and the panel that offers it.
#pragma once

#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class RestReward final : public Singleton<RestReward> {
 public:
  Ref<Widget> restrewardpanel, showadrestbtn;
  Ref<Text> restpaneltime, restpanelgold, restpanelupgradestone, restpaneltreasurekey, restpanelsoulstone;

  // Offers the reward for so many seconds away.
  void changerestrewardpanel(float time);
  // Doubles the offer, once.
  void changerestrewardad();
  void getrestreward();

 private:
  // The time away is not counted a second time, so a reward still on offer is paid as the game closes.
  void onDestroy() override { pay(); }
  void pay();
  void showAmounts(std::string time, bool doubled) const;

  bool unpaid_ = false;
  float resttime = 0;
  float getgold = 0, getupgradestone = 0, gettreasurekey = 0, getsoulstone = 0;
};

}  // namespace torimel
