/*
 * Checks that growth bought in the panels reaches the fighting hero: more kills after levelling, a
 * faster swing after a pattern upgrade, and another figure after a change of costume.
 */
#include "battle/character.h"
#include "support/game_test.h"
#include "support/hero_figure.h"

namespace torimel {
namespace {

using GrowthInBattleTest = GameTest;

TEST_F(GrowthInBattleTest, ALevelledHeroKillsFaster) {
  // Sets the same stage and revives the hero before each run, so the two runs differ only in hero
  // level. The mission's counter keeps growing, so the kills are taken as a difference.
  const auto killsInHalfAMinute = [&] {
    data.maxstage = 6;
    data.mystage = 6;
    character().revive();
    const float before = data.againmission[1].mycount();
    wait(30);
    return data.againmission[1].mycount() - before;
  };
  const float atFirst = killsInHalfAMinute();
  data.gold = 1e6f;
  openMenu("showheropanel");
  hold("HeroUpgrade.upgrade", 200);
  back();
  EXPECT_GT(killsInHalfAMinute(), 2 * atFirst);
}

TEST_F(GrowthInBattleTest, TheSwingFollowsItsPatternUpAndBackDown) {
  const float atFirst = heroFigure().attackspeed;
  // A tap need not raise pattern 2, so the loop below keeps tapping until it has a level; the
  // stones are there for those tries.
  data.magicstone = 100;
  data.diamond = 1000;
  openMenu("showheropanel");
  tap("EnterController.enterherosubpanel(1)");
  while (data.patterun[2].level() == 0) tap("PatternUpgrade.upgrade");
  EXPECT_FLOAT_EQ(heroFigure().attackspeed, atFirst + 0.02f);
  tap("PatternUpgrade.gosurereset");
  tap("PatternUpgrade.surereset");
  EXPECT_EQ(heroFigure().attackspeed, atFirst);
}

TEST_F(GrowthInBattleTest, TheHeroFightsInTheCostumeThatIsPutOn) {
  Skeleton winged("hero");
  winged.setSkin("03");
  // Without this check the last line could pass with no change of costume, if both skins had the
  // same width.
  ASSERT_NE(heroFigure().skeleton->bounds().w, winged.bounds().w);
  data.costume[2].index = 1;
  openMenu("showheropanel");
  tap("EnterController.enterherosubpanel(2)");
  tap("EnterController.entercostumesubpanel(2)");
  tap("Costume2.useskin");
  EXPECT_EQ(heroFigure().skeleton->bounds().w, winged.bounds().w);
}

}  // namespace
}  // namespace torimel
