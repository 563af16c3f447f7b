// The fixture of the dungeon tests: every dungeon is unlocked, and the stage's own fight pays nothing.
#pragma once

#include <fmt/core.h>

#include "support/game_test.h"

namespace torimel {

class DungeonTest : public GameTest {
 protected:
  DungeonTest() {
    data.maxstage = 30;
    data.herolevel = kMaxHeroLevel;
    data.mytotaldamage = 0;
    data.mytotalhp = 1e30f;
    data.playernowhp = 1e30f;
  }

  void openPage(int dungeon) {
    if (data.uiindex() != 0) back();
    openMenu("showdeongeonpanel");
    tap(fmt::format("EnterController.enterdeongeonsubpanel({})", dungeon));
  }
};

}  // namespace torimel
