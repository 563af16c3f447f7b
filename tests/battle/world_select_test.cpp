/*
 * Drives the stage selection panel by its buttons and checks the fight it leads to. A world holds
 * ten stages, so stage 12 lies in world 1 at button 2, and the tests work at both ends of the
 * world list.
 */
#include "support/battle_test.h"
#include "ui/panel.h"

namespace torimel {
namespace {

using WorldSelectTest = BattleTest;

TEST_F(WorldSelectTest, MovesTheFightToAnUnlockedStageOnly) {
  data.maxstage = 12;
  awaitMonsters();
  tap("EnterController.showmovepanel");
  tap("movepanel.beforeworld");
  EXPECT_EQ(data.movepanelindex(), 0);
  tap("movepanel.nextworld");
  EXPECT_TRUE(offers("movepanel.move(2)"));
  EXPECT_FALSE(offers("movepanel.move(3)"));

  // World 1, button 1 is stage 10 + 1 = 11. The old wave is gone at once, and the next has five
  // monsters of 20480 each.
  tap("movepanel.move(1)");
  EXPECT_EQ(std::tuple(data.mystage(), data.maxstage(), openPanel(), monsters()),
            std::tuple(11, 12, Panel::None, 0));
  EXPECT_TRUE(hudIsBack());
  awaitMonsters();
  EXPECT_TRUE(shows("속삭이는 숲 2단계"));
  EXPECT_EQ(hpOfMonsters(), 5 * 20480);
}

TEST_F(WorldSelectTest, OpensOnTheWorldBeingPlayedOrTheLast) {
  data.mystage = 71;
  tap("EnterController.showmovepanel");
  EXPECT_THAT(texts(), IsSupersetOf({"메마른 평원Ⅱ", "HP 118해", "고급 장비 획득 확률 0.2%"}));
  back();

  // Stage 215 would be in world 21, but the list ends at 20, and going further changes nothing.
  data.mystage = 215;
  data.maxstage = 215;
  tap("EnterController.showmovepanel");
  tap("movepanel.nextworld");
  EXPECT_EQ(data.movepanelindex(), 20);
  EXPECT_TRUE(shows("별빛 천공성Ⅲ"));
  EXPECT_THAT(problems(), IsEmpty());
}

}  // namespace
}  // namespace torimel
