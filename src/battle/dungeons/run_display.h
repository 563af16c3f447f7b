// What the player sees of a run: the place, the countdown with the run's totals, and the panel at its end. It
// only shows the saved values; the scene owns the widgets.
#pragma once

#include "battle/dungeons/dungeon.h"
#include "ui/views.h"

namespace torimel {

struct EndPanel {
  Ref<Widget> root;
  Ref<Text> title;
  // One for each thing that the dungeon pays.
  std::vector<Ref<Text>> amounts;
  // A result panel that a fallen hero also gets has two pictures, of him rejoicing and of his broken sword.
  Ref<Widget> triumph, fall;
};

struct RunView {
  Ref<Object> deongeonbg;
  Ref<Widget> deongeonui;
  Ref<Text> level, resttime;
  Ref<Slider> timeBar;
  std::vector<Ref<Text>> totals;
  // The sanctuary and the dragon's nest cannot be failed, and have no second panel.
  EndPanel deongeonend, deongeondie;
};

struct RunDisplay {
  ByDungeon<RunView> views;
  PrizeView deongeon2reward;
  Ref<Text> deongeon3myscore;
  Ref<Widget> deongeon5hiddenreward;
  Picture diaimg, deongeonkeyimg;

  void show(Dungeon dungeon) const;
  void hide() const;
  void showTime(Dungeon dungeon, int secondsLeft) const;
  void showTotals(Dungeon dungeon) const;
  void showEnd(Dungeon dungeon, bool won) const;
  void showSlimeLandReward(const PrizeView& prize) const;
};

}  // namespace torimel
