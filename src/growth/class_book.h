// The class book: levels bought with gold, and after every thousand of them one awakening bought with
// diamonds. The canvas owns the widgets.
#pragma once

#include "platform/singleton.h"
#include "platform/sprite.h"
#include "ui/views.h"

namespace torimel {

class EvlUpgrade final : public Singleton<EvlUpgrade> {
 public:
  Ref<Text> name, level, rkrtjdmagicpower, rkrtjdhp, rkrtjdaddgold, upgrademagicpower;
  Ref<Text> upgradecost, rkrtjdcost;
  Ref<Widget> canupgrade, canrkrtjd;
  BarView progress;
  Ref<Sprite> img;
  // One picture for each awakening; the last serves for all that follow.
  std::vector<Picture> imglist;
  std::function<void()> celebrateLevel, celebrateAwakening;

  void upgrade();
  void noupgrade() const;
  void rkrtjd();
  void norkrtjd() const;

 private:
  void onCreate() override;
  void onEnable() override { refresh(); }
  void refresh() const;
  void changeui() const;
  void checkcan() const;
};

}  // namespace torimel
