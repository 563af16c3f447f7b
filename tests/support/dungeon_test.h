// The fixture of the dungeon tests: every dungeon is unlocked, and the stage's own fight pays nothing.
#pragma once

#include "support/battle_test.h"

namespace torimel {

class DungeonTest : public BattleTest {
 protected:
  DungeonTest() {
    data.maxstage = 30;
    data.herolevel = kMaxHeroLevel;
    data.mytotaldamage = 0;
    makeInvulnerable();
  }

  void openPage(int dungeon) {
    if (data.uiindex() != 0) back();
    openMenu("showdeongeonpanel");
    tap(nth("EnterController.enterdeongeonsubpanel", dungeon));
  }
};

}  // namespace torimel
