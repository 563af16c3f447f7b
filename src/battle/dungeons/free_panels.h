// The entry panels of the three dungeons that take no ticket: the slime land, the dragon's nest and the raid.
#pragma once

#include "battle/dungeons/run_display.h"

namespace torimel {

class deongeon2panel final : public Component {
 public:
  Ref<Text> nowlevel;
  PrizeView nowreward;

  void changeui() const;
  void enterdeongeon() const;

 private:
  void onEnable() override { changeui(); }
};

class deongeon3panel final : public Component {
 public:
  Ref<Text> mylevel, mybossdamage, monsterinfo;
  std::array<Ref<Object>, kDragons.size()> dragonlist;

  void changeui() const;
  void backlevel() const;
  void nextlevel() const;
  void enterdeongeon() const;

 private:
  void onEnable() override { changeui(); }
};

class deongeon5panel final : public Component {
 public:
  Ref<Text> deongeon5level, deongeon5monstername, deongeon5monsterarmor, deongeon5clearreward,
      deongeon5hiddenper;
  std::array<Ref<Object>, kRaidBosses> monsterimglist;
  std::array<std::string, kRaidBosses> rademonstername;
  // The note takes the button's place once the day's last level is cleared.
  Ref<Widget> enterbtn, completeNote;

  void changeuideongeon5();
  void enterdeongeon();

 private:
  void onEnable() override { changeuideongeon5(); }
  void update() override;

  int shownLevel_ = 0;
};

}  // namespace torimel
