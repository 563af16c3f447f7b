/*
 * Checks how the hero's level and the class book that follows it are bought. Each level costs
 * gold, by a tap or by a held button, up to level 1000, where the class book opens. The book's own
 * levels pause at each thousand for an awakening, of which the first is free and later ones cost
 * diamonds. Both fixtures write the state before they open the panel, so that its buttons match
 * that state.
 */
#include "battle/character.h"
#include "support/game_test.h"
#include "ui/formats.h"

namespace torimel {
namespace {

constexpr const char* kShortOfGold = "강화에 필요한 '골드'가 부족합니다";

// The fight is stopped, so that the gold in these tests moves only by what they buy.
class HeroLevelTest : public GameTest {
 protected:
  void openWith(int level, float gold) {
    character().stopFight();
    data.herolevel = level;
    data.gold = gold;
    openMenu("showheropanel");
  }
};

TEST_F(HeroLevelTest, ALevelCostsItsPriceShowsItsStatsAndIsKept) {
  openWith(1, 100);
  tap("HeroUpgrade.upgrade");
  EXPECT_EQ(data.gold(), 0);
  EXPECT_EQ(data.questcount(), 1);
  EXPECT_THAT(texts(), IsSupersetOf({"Lv. 2", "20", "200", "0.06%", "0.3%", "102"}));
  EXPECT_THAT(sounds(), Contains("startupgradesuc"));
  EXPECT_THAT(problems(), IsEmpty());

  tap("HeroUpgrade.nomoney");
  EXPECT_TRUE(shows(kShortOfGold));
  reenter();
  EXPECT_EQ(data.herolevel(), 2);
}

TEST_F(HeroLevelTest, GoldThatTheFightEarnsBehindThePanelBuysTheNextLevel) {
  // Opened without openWith(), because here the fight must go on and earn the gold while the panel
  // is open.
  openMenu("showheropanel");
  ASSERT_TRUE(waitUntil([] { return data.gold() >= 3600; }, 600));
  EXPECT_TRUE(shows(changefloat(data.gold())));
  tap("HeroUpgrade.upgrade");
  EXPECT_EQ(data.herolevel(), 2);
  EXPECT_FALSE(shows(kShortOfGold));
}

TEST_F(HeroLevelTest, AHeldButtonWaitsFifteenFramesAndThenActsOnceAFrame) {
  openWith(1, 1e9f);
  // Letting go over the button is a click, which buys one level of its own.
  for (const auto& [held, levels] : {std::pair{1, 1}, {15, 1}, {16, 2}, {25, 11}}) {
    const int before = data.herolevel();
    hold("HeroUpgrade.upgrade", held);
    frames(20);
    EXPECT_EQ(data.herolevel() - before, levels) << held;
  }
}

TEST_F(HeroLevelTest, AHeldButtonStopsWhenTheGoldRunsOut) {
  // The price grows by 2% a level: 100, 102 and 104.04 take 306.04, and the 3.96 left cannot pay
  // for a fourth level.
  openWith(1, 310);
  hold("HeroUpgrade.upgrade", 30);
  EXPECT_EQ(data.herolevel(), 4);
  EXPECT_NEAR(data.gold(), 310 - 100 - 102 - 104.04, 0.001);
  EXPECT_FALSE(shows(kShortOfGold));
}

TEST_F(HeroLevelTest, AStaleButtonTakesNothing) {
  openWith(1, 100);
  // The gold falls one short after the button was offered, so the purchase itself must refuse and
  // the button must then change.
  changeAsTheNextTapLands([] { data.gold = 99; });
  tap("HeroUpgrade.upgrade");
  EXPECT_EQ(data.herolevel(), 1);
  EXPECT_EQ(data.gold(), 99);
  EXPECT_TRUE(offers("HeroUpgrade.nomoney"));
}

TEST_F(HeroLevelTest, TheLastLevelEndsTheClimbAndOpensTheClassBook) {
  openWith(999, 1e12f);
  // Computed in float before the purchase, so that the exact comparison below rounds as the
  // payment does. The hold lasts well past level 1000, yet only one price may be taken.
  const float left = data.gold() - data.heroupgradecost();
  tap("EnterController.enterherosubpanel(3)");
  EXPECT_TRUE(shows("영웅 Lv. 1000 달성 시 오픈"));

  hold("HeroUpgrade.upgrade", 30);
  EXPECT_EQ(data.herolevel(), 1000);
  EXPECT_EQ(data.gold(), left);
  EXPECT_THAT(texts(), IsSupersetOf({"MAX", "10000", "10만0000"}));
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("HeroUpgrade"))));
  tap("EnterController.enterherosubpanel(3)");
  EXPECT_TRUE(shows("전직의 서 0 차"));
}

class ClassBookTest : public GameTest {
 protected:
  void openWith(int level, int awakenings, float diamonds) {
    character().stopFight();
    // The book opens only at the highest hero level. Gold is not set here, so tests that need it
    // write it before this call.
    data.herolevel = kMaxHeroLevel;
    data.evloupgradelevel = level;
    data.evlorkrtjdlevel = awakenings;
    data.diamond = diamonds;
    openMenu("showheropanel");
    tap("EnterController.enterherosubpanel(3)");
  }
};

TEST_F(ClassBookTest, TheFirstLevelTakesAllItsGold) {
  data.gold = 4e10f;
  openWith(0, 0, 0);
  tap("EvlUpgrade.upgrade");
  EXPECT_EQ(data.evloupgradelevel(), 1);
  EXPECT_EQ(data.gold(), 0);
  tap("EvlUpgrade.noupgrade");
  EXPECT_TRUE(shows(kShortOfGold));
}

TEST_F(ClassBookTest, LevelsStopAtAThousandUntilTheFreeFirstAwakening) {
  data.gold = 1e15f;
  openWith(995, 0, 0);
  // Long enough for more than the five levels that remain, so the stop at 1000 comes from the cap
  // and not from the length of the hold.
  hold("EvlUpgrade.upgrade", 40);
  EXPECT_EQ(data.evloupgradelevel(), 1000);
  EXPECT_FALSE(offers("EvlUpgrade.upgrade"));

  // Read just before the awakening, which adds 100% and so doubles it. The diamonds are 0, which
  // shows that the first one is free.
  const float magic = data.mytotalmagicpower();
  tap("EvlUpgrade.rkrtjd");
  EXPECT_EQ(data.mytotalmagicpower(), 2 * magic);
  EXPECT_THAT(texts(), IsSupersetOf({"전직의 서 1 차", "Lv. 1000", "5000", "100%"}));
  EXPECT_THAT(texts(), Contains(HasSubstr("전투력 상승")));
  EXPECT_TRUE(offers("EvlUpgrade.upgrade"));
  tap("EvlUpgrade.norkrtjd");
  EXPECT_TRUE(shows("강화 Lv 1000단위 마다 각성이 가능합니다"));
}

TEST_F(ClassBookTest, LaterAwakeningsCostDiamondsAndOutlastThePictures) {
  openWith(10000, 9, 9000);
  // The page was opened with enough diamonds, so its button is stale and must refuse. The tenth
  // awakening costs 9000: 8999 is too little, and 8999 + 2 leaves 1.
  data.diamond = 8999;
  tap("EvlUpgrade.rkrtjd");
  EXPECT_TRUE(shows("각성에 필요한 '다이아'가 부족합니다"));
  EXPECT_EQ(data.evlorkrtjdlevel(), 9);

  data.diamond += 2;
  tap("EnterController.enterherosubpanel(3)");
  tap("EvlUpgrade.rkrtjd");
  EXPECT_EQ(data.evlorkrtjdlevel(), 10);
  EXPECT_EQ(data.diamond(), 1);
  EXPECT_THAT(problems(), IsEmpty());
}

}  // namespace
}  // namespace torimel
