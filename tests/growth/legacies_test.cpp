/*
 * Checks the legacies, which are drawn for diamonds and then used up in tries to raise their
 * level. A draw of 8 costs 1000 and one of 40 costs 5000, and cards fall only on legacies below
 * their cap. When a legacy reaches the cap, its leftover items turn into 125 diamonds each, and
 * once all are capped the draws end. Tests tap the panel, or call its handlers directly to get
 * past a button that is not offered or to make many tries.
 */
#include "growth/legacy_panel.h"
#include "support/game_test.h"
#include "support/hero_figure.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

const std::string kSmallDraw = "legacypanel.box8", kLargeDraw = "legacypanel.box40",
                  kAgain = "legacypanel.again", kCloseResult = "legacypanel.exitrandomboxpanel";

class Legacies : public GameTest {
 protected:
  void open() { openMenu("showlegacypanel"); }
  static std::string upgrade(int n) { return fmt::format("legacypanel.upgradelegacy{}", n); }

  static int itemsHeld() { return total<int>(data.legacy, &LegacyKeys::count); }
  // Leaves a single legacy that draws can still give. An index that matches none, such as -1, caps
  // them all.
  static void capAllBut(int open) {
    for (int n = 0; n < kLegacies; ++n) {
      if (n != open) data.legacy[n].level = kMaxLegacyLevel;
    }
  }
};

TEST_F(Legacies, ATapTriesOnceAndAHoldSpendsEveryItemAndNoMore) {
  data.legacy[1].count = 12;
  const float hp = data.mytotalhp();
  open();
  tap(upgrade(1));
  EXPECT_EQ(data.legacy[1].count(), 11);
  EXPECT_GT(data.mytotalhp(), hp);
  EXPECT_THAT(texts(), IsSupersetOf({"유물 강화 성공 !", "Lv. 1", "11 / 1", "체력 200", "성공확률 99.1%"}));
  EXPECT_THAT(problems(), IsEmpty());

  // Empties the list, so that the next call returns only the sounds of the hold. That result is
  // kept in played because it is counted twice.
  sounds();
  hold(upgrade(1), 60);
  const auto played = sounds();
  const auto successes = std::ranges::count(played, "startupgradesuc");
  // Each try uses one item and plays one of the two sounds, so the counts must add up to the 11
  // items left, whatever the luck.
  EXPECT_EQ(successes + std::ranges::count(played, "startupgradefail"), 11);
  EXPECT_FALSE(offers(upgrade(1)));
  tap("legacypanel.nolegacy");
  EXPECT_TRUE(shows("강화에 필요한 '유물'이 부족합니다"));

  reenter();
  EXPECT_EQ(data.legacy[1].count(), 0);
  EXPECT_EQ(data.legacy[1].level(), 1 + successes);
}

TEST_F(Legacies, TheHourglassQuickensTheHeroAtOnce) {
  const float before = heroFigure().attackspeed;
  data.legacy[5].count = 1;
  open();
  tap(upgrade(5));
  EXPECT_GT(heroFigure().attackspeed, before);
  EXPECT_EQ(heroFigure().attackspeed, data.mytotalattackspeed());
}

TEST_F(Legacies, TriesSucceedAsOftenAsThePanelSays) {
  constexpr int kTries = 5000;
  LegacyKeys& legacy = data.legacy[0];
  open();
  // Each level takes 0.9% off the chance: 1 - 50 * 0.009 = 0.55 and 1 - 98 * 0.009 = 0.118. A
  // success at 98 still ends below the cap, so the remaining items are not exchanged in the middle
  // of the count.
  for (const auto& [level, chance] : {std::pair{50, 0.55}, {98, 0.118}}) {
    legacy.count = kTries;
    int successes = 0;
    for (int i = 0; i < kTries; ++i) {
      // Puts the level back before each try, as a success would lower the chance of the next.
      legacy.level = level;
      legacypanel::Instance().upgradelegacy(0);
      successes += legacy.level() - level;
    }
    EXPECT_EQ(legacy.count(), 0);
    EXPECT_NEAR(successes, chance * kTries, 0.025 * kTries);
  }
}

TEST_F(Legacies, TheLastCapEndsTheHoldExchangesWhatIsLeftAndEndsTheDraws) {
  capAllBut(3);
  data.legacy[3].level = 99;
  data.legacy[3].count = 200;
  data.diamond = 5000;
  open();
  sounds();
  hold(upgrade(3), 110);
  // The one success uses an item and each failure another, so 200 - 1 - failures are left to
  // exchange.
  const auto left = 199 - timesPlayed("startupgradefail");
  EXPECT_EQ(data.legacy[3].level(), 100);
  EXPECT_EQ(data.legacy[3].count(), 0);
  EXPECT_EQ(data.diamond(), 5000 + 125 * left);
  EXPECT_TRUE(shows(fmt::format("남은 유물 교환(다이아 +{})", 125 * left)));
  EXPECT_TRUE(shows("Lv. Max"));
  EXPECT_THAT(controls(), Not(Contains(testing::AnyOf(upgrade(3), kSmallDraw, kLargeDraw))));

  // The button is gone, so the handler is called directly; it must take nothing once there is no
  // legacy left to draw.
  legacypanel::Instance().box(0);
  EXPECT_EQ(data.diamond(), 5000 + 125 * left);
}

TEST_F(Legacies, ADrawTakesItsPriceAndCountsForTheQuestAndTheMissions) {
  data.questindex = static_cast<int>(QuestStep::DrawLegacy);
  // Pays for two large draws and one small one: 11000 - 5000 - 5000 - 1000 = 0, for 40 + 40 + 8 =
  // 88 items.
  data.diamond = 11000;
  open();
  tap(kLargeDraw);
  EXPECT_EQ(data.diamond(), 6000);
  EXPECT_EQ(data.questcount(), 1);
  EXPECT_EQ(data.dailymission[3].mycount(), 1);

  // Neither button of the result answers while cards are coming.
  legacypanel::Instance().again();
  legacypanel::Instance().exitrandomboxpanel();
  // Still 40, so the call to again() has not started a second draw.
  EXPECT_EQ(itemsHeld(), 40);
  wait(1);
  EXPECT_THAT(problems(), IsEmpty());
  tap(kAgain);
  wait(1);
  EXPECT_FALSE(offers(kAgain));
  tap("legacypanel.nodia");
  EXPECT_TRUE(shows("뽑기에 필요한 '다이아'가 부족합니다"));
  tap(kCloseResult);

  EXPECT_FALSE(offers(kLargeDraw));
  tap(kSmallDraw);
  wait(1);
  EXPECT_TRUE(shows("1000"));
  EXPECT_EQ(data.diamond(), 0);
  EXPECT_EQ(itemsHeld(), 88);
  EXPECT_EQ(data.againmission[2].mycount(), 88);
}

TEST_F(Legacies, EveryPaidCardIsKeptWhenThePanelOrTheGameClosesMidDraw) {
  data.diamond = 10000;
  open();
  tap(kLargeDraw);
  // Leaves while the cards are still coming, as does the restart below. The forty items must be
  // there without waiting for the display.
  back();
  EXPECT_EQ(itemsHeld(), 40);
  open();
  tap(kLargeDraw);
  reenter();
  EXPECT_EQ(itemsHeld(), 80);
  EXPECT_EQ(data.diamond(), 0);
}

TEST_F(Legacies, CardsOfALegacyThatReachesItsCapMidDrawPayDiamonds) {
  capAllBut(4);
  data.diamond = 5000;
  open();
  tap(kLargeDraw);
  // Caps the last open legacy while its cards are coming, so all forty are paid out at 125 each.
  // That makes 5000, enough for another large draw, so the missing button is due to the caps and
  // not to the price.
  data.legacy[4].level = kMaxLegacyLevel;
  wait(1);
  EXPECT_EQ(itemsHeld(), 0);
  EXPECT_EQ(data.diamond(), 40 * 125);
  EXPECT_FALSE(offers(kAgain));
  tap(kCloseResult);
  EXPECT_FALSE(offers(kSmallDraw));
}

TEST_F(Legacies, WithEveryLegacyAtItsCapTheDrawShowsThatItIsFinished) {
  capAllBut(-1);
  data.diamond = 10000;
  open();
  // One for each legacy and one more for the draw. The diamonds would pay for a draw, so they are
  // not what hides the buttons.
  EXPECT_EQ(std::ranges::count(texts(), "MAX"), kLegacies + 1);
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("legacypanel."))));
  EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(Legacies, CardsFallEvenlyOnTheLegaciesBelowTheCap) {
  constexpr int kDraws = 50;
  data.legacy[0].level = kMaxLegacyLevel;
  data.legacy[4].level = kMaxLegacyLevel;
  data.diamond = kDraws * 5000;
  for (int i = 0; i < kDraws; ++i) {
    open();
    tap(kLargeDraw);
    back();
  }
  EXPECT_EQ(data.diamond(), 0);
  // Fifty draws of 40 make 2000 cards, or 500 for each of the four legacies below the cap. The
  // margin of 70 is more than three standard deviations.
  for (const int n : {1, 2, 3, 5}) EXPECT_NEAR(data.legacy[n].count(), kDraws * 10, 70);
}

TEST_F(Legacies, StaleButtonsRefuse) {
  data.legacy[2].count = 1;
  data.diamond = 1000;
  open();
  // The item is there when the button is offered and gone as the tap lands, so the try must check
  // again; the draw below does the same for its price.
  changeAsTheNextTapLands([] { data.legacy[2].count = 0; });
  tap(upgrade(2));
  changeAsTheNextTapLands([] { data.diamond = 999; });
  tap(kSmallDraw);
  EXPECT_EQ(data.legacy[2].level(), 0);
  EXPECT_EQ(itemsHeld(), 0);
  EXPECT_EQ(data.diamond(), 999);
}

}  // namespace
}  // namespace torimel
