// The entry panel of the basement or of the pirate ship: the choice of a floor, the entry and the sweep.
#pragma once

#include "battle/dungeons/dungeon.h"
#include "battle/dungeons/sweep_dialog.h"

namespace torimel {

class FloorPanel final : public Component {
 public:
  explicit FloorPanel(Dungeon dungeon) : dungeon_(dungeon), floors_(floorsOf(dungeon)) {}

  Ref<Text> mydeongeonenter, mydeongeontime, mydeongeonlevel, mydeongeononereward, mydeongeonclearreward;
  Ref<Widget> canenter, canclear;
  SweepDialog clearpanel;

  void changeui() const;
  void backdeongeon() const;
  void nextdeongeon() const;
  void enterdeongeon() const;
  void noenter() const;

  void entercleardeongeon();
  void changesld();
  void surecleardeongeon() const;
  void exitclearpanel() const;
  void noclear() const;

 private:
  void onEnable() override { changeui(); }
  void onDisable() override;

  bool isBasement() const { return dungeon_ == Dungeon::Basement; }
  Saved<int>& tickets() const { return *ticketsOf(dungeon_); }
  bool floorIsCleared() const { return floors_.keys.nowlevel() < floors_.keys.maxlevel(); }
  float sweepReward(int sweeps) const;

  Dungeon dungeon_;
  const FloorDungeon& floors_;
};

}  // namespace torimel
