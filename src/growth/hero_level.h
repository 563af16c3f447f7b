// The hero level tab, which turns gold into levels. The canvas owns the widgets.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "store/growth_keys.h"
#include "ui/views.h"

namespace torimel {

class HeroUpgrade final : public Singleton<HeroUpgrade> {
 public:
  std::array<Ref<Widget>, kCostumes> skinlist;
  Ref<Text> mylevel, magicpowerstat, hpstat, criperstat, cridamagestat, addgoldatt, upgradecost;
  Ref<Widget> upgradebtn, canupgradebtn, max;
  BarView progress;
  // The padlock on the tab that opens at the last level.
  Ref<Widget> classBookLock;
  std::function<void()> celebrate;

  void upgrade();
  void nomoney() const;

 private:
  void onCreate() override;
  void onEnable() override;
  void changeskin() const;
  void changeui() const;
  void checkcan() const;
  void textanistart() const;
};

}  // namespace torimel
