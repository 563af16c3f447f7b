// The accessory panel: one accessory at a time, with its enhancement, its transcendence and its three random
// stats. The canvas owns the widgets. A try is rolled and stored in the step that pays for it; the bar and
// the shine only lead up to showing the result, so closing the panel or the game meanwhile loses nothing.
#pragma once

#include <optional>

#include "gear/accessories.h"
#include "ui/hold_to_repeat.h"
#include "ui/views.h"

namespace torimel {

// An accessory's picture, name and level, and the lit star of each transcendence that it can have.
struct AccessoryPortrait {
  Ref<Image> picture;
  Ref<Text> name, level;
  std::vector<Ref<Widget>> stars;
};

class acepanel final : public Component {
 public:
  struct Tile {
    Ref<Widget> ontap, unowned;
    Ref<Text> level;
  };
  struct RandomStat {
    Ref<Widget> lock, can, sure;
    Ref<Image> img;
    Ref<Text> grade, power;
    Ref<HoldToRepeat> repeat;
  };

  explicit acepanel(AccessoryLooks looks) : looks_(std::move(looks)) {}

  std::array<Tile, kAccessories> tiles;
  // The lock says where to get the accessory, or that there is no way to.
  Ref<Widget> lockpanel, craftable, uncraftable;
  AccessoryPortrait info;
  Ref<Text> infoaceeffectname, infoaceeffectpower, infoacemagicpower, infoaceupgradecost;

  Ref<Text> upgradeper, safecount, safetext;
  // The toggle's bright look, which shows while protection is on.
  Ref<Widget> safeonoff;
  Ref<Widget> upgradebtn, canupgradebtn, sureupgrade;
  Ref<Widget> chdnjfbtn, canchdnjfbtn;
  Ref<Text> chdnjfstonecostcount, chdnjfneedname, chdnjfneedcount;

  Ref<Widget> upgradeacepanel, firstupgradepanel, shineupgradepanel, resultupgradepanel;
  Ref<Image> upgradeaceimage;
  Ref<Slider> upgradepanelsld;
  Ref<Widget> resultsuccess, resultfail;
  AccessoryPortrait success, fail;
  Ref<Text> failnotice;

  std::array<RandomStat, kAccessoryRandomStats> randomstat;
  Ref<Widget> perpanel;

  const AccessoryLook& look(int accessory) const { return looks_.at(accessory); }

  void tapacepanel(int index);
  void onoffsafe();
  void checkupgradeace();
  void upgradeace();
  void exitsureupgrade() const;
  void exitresuiltupgrade();
  void noupgrade() const;
  void chdnjface();
  void nochdnjf() const;

  void checkrandomstat(int slot) const;
  void changerandomstat(int slot) const;
  void offt(int slot) const;
  void nodice() const;

 private:
  // A try that is paid for and stored, but that the player has not yet been told of.
  struct UntoldTry {
    int accessory;
    Enhancement outcome;
  };

  static int shown() { return std::clamp(data.aceinfoindex(), 0, kAccessories - 1); }

  void onCreate() override;
  void onEnable() override;
  void changeuiacepanel();
  void showOffers() const;
  void portray(const AccessoryPortrait& portrait, int accessory) const;
  void setProtection(bool on);
  void checkcanchdnjf() const;
  Routine upgradecor();
  void showresultupgrade();

  void refreshRandomStats() const;
  void showRandomStat(int slot) const;
  void checkcanrandosmtat() const;

  AccessoryLooks looks_;
  bool safeindex_ = false;
  std::optional<UntoldTry> untold_;
};

}  // namespace torimel
