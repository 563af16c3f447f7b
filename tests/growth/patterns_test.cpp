/*
 * Drives the pattern upgrade screen by taps and direct calls, then reads levels, stones and
 * diamonds back from the shared `data`. open() goes in through the hero panel, and totalLevels()
 * sums over data.patterun, so a test need not know which pattern a stone raised.
 */
#include "growth/patterns.h"

#include "support/game_test.h"

namespace torimel {
namespace {

class PatternTest : public GameTest {
 protected:
  void open() {
    openMenu("showheropanel");
    tap("EnterController.enterherosubpanel(1)");
  }
  static int totalLevels() { return total<int>(data.patterun, &PatternKeys::level); }
};

TEST_F(PatternTest, EachPressTurnsOneStoneIntoOneLevel) {
  data.magicstone = 2;
  data.questindex = 2;
  open();
  // Two stones are at hand, so a hold that repeated would spend both and give a sum of 2.
  hold("PatternUpgrade.upgrade", 30);
  EXPECT_EQ(totalLevels(), 1);
  EXPECT_EQ(data.questcount(), 1);
  EXPECT_THAT(texts(), Contains(HasSubstr("의 문양 (Lv. 1)")));
  tap("PatternUpgrade.upgrade");

  sounds();
  tap("PatternUpgrade.cantupgrade");
  EXPECT_TRUE(shows("강화에 필요한 '신비의 돌'이 부족합니다"));
  EXPECT_THAT(sounds(), Not(Contains("starttouch")));
  reenter();
  EXPECT_EQ(totalLevels(), 2);
  EXPECT_EQ(data.magicstone(), 0);
}

TEST_F(PatternTest, TheStonesFallEvenlyAndNeverRunBelowZero) {
  data.magicstone = 8000;
  open();
  // The last five calls find no stone left. The 120 allowed around 1000 is about four standard
  // deviations of an even random split.
  for (int i = 0; i < 8005; ++i) PatternUpgrade::Instance().upgrade();
  EXPECT_EQ(totalLevels(), 8000);
  for (const PatternKeys& pattern : data.patterun) EXPECT_NEAR(pattern.level(), 1000, 120);
}

TEST_F(PatternTest, AResetReplacesTheStonesByTheBossesBeaten) {
  // Twelve gives one less, 11, and zero gives 0, not -1. The 50 stones held before are replaced,
  // not added to.
  for (const auto& [bosses, stones] : {std::pair{12, 11}, {0, 0}}) {
    data.maxstage = bosses;
    data.magicstone = 50;
    data.diamond = 1000;
    data.patterun[5].level = 3;
    open();
    EXPECT_THAT(texts(), IsSupersetOf({"골드의 문양 (Lv. 3)", "골드획득량 30%"}));
    tap("PatternUpgrade.gosurereset");
    EXPECT_THAT(problems(), IsEmpty());
    tap("PatternUpgrade.surereset");
    EXPECT_EQ(totalLevels(), 0);
    EXPECT_EQ(data.magicstone(), stones);
    EXPECT_EQ(data.diamond(), 0);
    EXPECT_FALSE(offers("PatternUpgrade.gosurereset"));
    back();
  }
}

TEST_F(PatternTest, AResetThatIsLeftOrCannotBePaidChangesNothing) {
  data.diamond = 1000;
  data.patterun[0].level = 3;
  open();
  tap("PatternUpgrade.gosurereset");
  back();
  open();
  tap("PatternUpgrade.gosurereset");
  // The balance falls one short after the confirmation has opened, so surereset has to check the
  // price again.
  data.diamond = 999;
  tap("PatternUpgrade.surereset");
  EXPECT_EQ(totalLevels(), 3);
  EXPECT_EQ(data.diamond(), 999);
}

}  // namespace
}  // namespace torimel
