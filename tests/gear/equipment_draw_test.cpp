/*
 * Plays the equipment draw panel through its buttons and reads the outcome from the saved data and
 * the shown texts. Buttons 0 to 3 draw three items for 300 diamonds, buttons 4 to 7 draw thirty
 * for 3000, and the button's remainder by four picks the kind. Tests that need a known item rig
 * the odds first, and a result has to be closed before the next button is tapped. The final tests
 * compare many unrigged rolls with the odds tables and check the tables themselves.
 */
#include "gear/equipment_draw.h"

#include <numeric>

#include "battle/character.h"
#include "battle/spawner.h"
#include "content/draw_odds.h"
#include "gear/equipment.h"
#include "support/draw_test.h"

namespace torimel {
namespace {

constexpr const char* kWornToast = "상위 등급의 장비를 획득하여 자동장착합니다";

int copiesOf(EquipmentKind kind) { return total<int>(data.eq(kind).item, &ItemKeys::count); }

class EquipmentDraw : public DrawTest {
 protected:
  // Waits 31 frames, one more than the thirty cards of a large draw, because the result refuses to
  // close while cards are still coming.
  void draw(int button) {
    tap(nth("EqRandomboxpanel.box", button));
    frames(31);
  }
  void closeResult() { tap("EqRandomboxpanel.exiteqrandomboxpanel"); }

  // Makes every card of the present level this item.
  static void rig(int item) {
    // Item 12 splits into grade 12 / 5 = 2 and tier 12 % 5 = 2. Both tables are cleared first, so
    // the single 1 leaves no other outcome. Only the present level's row of grades is changed, so
    // a draw that completes a level rolls by a row that is not rigged.
    auto& box = rules<EqRandomboxpanel>();
    box.gradeOdds[oddsLevel()] = {};
    box.gradeOdds[oddsLevel()][item / kTiers] = 1;
    box.eqboxgradeper = {};
    box.eqboxgradeper[item % kTiers] = 1;
  }
};

// A count stops at the largest int: a draw that might give an item more copies than it can hold takes
// nothing.
TEST_F(EquipmentDraw, NoDrawIsPaidForCopiesThatCannotBeKept) {
  character().stopFight();
  // Three copies on top of max - 2 would pass the limit by one, while max - 3 leaves room for
  // exactly three. The odds are not rigged here, so one item near its limit is enough to refuse
  // the draw for the whole kind.
  data.eq(EquipmentKind::Orb).item[7].count = std::numeric_limits<int>::max() - 2;
  openDraw(0, 300);
  draw(0);
  EXPECT_EQ(data.diamond(), 300);
  EXPECT_TRUE(shows("더 이상 보유할 수 없습니다"));
  wait(3);
  data.eq(EquipmentKind::Orb).item[7].count = std::numeric_limits<int>::max() - 3;
  draw(0);
  EXPECT_EQ(data.diamond(), 0);
}

TEST_F(EquipmentDraw, EachButtonPaysItsPriceForItsKind) {
  character().stopFight();
  data.questindex = 3;
  int saves = 0;
  hub().online.savedata = [&] { ++saves; };
  openDraw(0, 4 * 3300);
  rig(0);
  for (int button = 0; button < 8; ++button) {
    const EquipmentKind kind = kEquipmentKinds[button % 4];
    const float diamonds = data.diamond();
    const int copies = copiesOf(kind);
    // Tapped without draw(), because the price and the copies must be booked at once, before the
    // cards have been shown.
    tap(nth("EqRandomboxpanel.box", button));
    EXPECT_EQ(diamonds - data.diamond(), button < 4 ? 300 : 3000);
    EXPECT_EQ(copiesOf(kind) - copies, button < 4 ? 3 : 30);
    frames(31);
    // Read after the cards have come, so that the difference counts only the save made by closing.
    const int savesBefore = saves;
    closeResult();
    EXPECT_EQ(saves, savesBefore + 1);
  }
  // The counting hook holds a reference to the local saves, so it must be replaced before the test
  // returns.
  hub().online.savedata = [] {};
  EXPECT_TRUE(shows("132 / 300"));
  // The eight draws bring 4 * 33 = 132 copies, yet this mission moves by 140, so it is not the
  // same tally as the panel's counter.
  EXPECT_EQ(data.againmission[2].mycount(), 4 * 35);
  EXPECT_EQ(data.dailymission[3].mycount(), 1);
  EXPECT_EQ(data.questcount(), 1);
}

TEST_F(EquipmentDraw, RepeatsOnlyWhileTheDiamondsLast) {
  openDraw(0, 600);
  EXPECT_FALSE(offers("EqRandomboxpanel.box(5)"));
  draw(1);
  tap("EqRandomboxpanel.boxagain");
  EXPECT_EQ(data.diamond(), 0);
  EXPECT_EQ(data.eqboxmycount(), 6);
  EXPECT_FALSE(offers("EqRandomboxpanel.boxagain"));
  closeResult();
  tap("EqRandomboxpanel.nodia");
  EXPECT_TRUE(shows("뽑기에 필요한 '다이아'가 부족합니다"));

  data.diamond = 300;
  tap("EnterController.enterrandomboxsubpanel(0)");
  // The panel was entered with 300 diamonds and still offers the button, so the price has to be
  // checked again when the tap arrives.
  data.diamond = 299;
  draw(0);
  EXPECT_EQ(data.diamond(), 299) << "a stale button refuses";
  EXPECT_EQ(data.eqboxmycount(), 6);
}

TEST_F(EquipmentDraw, PutsOnOnlyANewItemAboveTheWornOne) {
  openDraw(0, 1e6f);
  for (int button = 0; button < 4; ++button) {
    EquipmentKeys& keys = data.eq(kEquipmentKinds[button]);
    SCOPED_TRACE(keys.myindex.key());
    grantItem(kEquipmentKinds[button], 20);
    // The order matters, as each draw starts from the item worn after the one before. Item 0 is
    // worn already, 20 is higher but was granted and so is not new, 12 is new and higher, and 9 is
    // new but lower than 12.
    for (const auto& [drawn, worn] : {std::pair{0, 0}, {20, 0}, {12, 12}, {9, 12}}) {
      rig(drawn);
      draw(button);
      EXPECT_EQ(keys.myindex(), worn);
      EXPECT_EQ(keys.item[drawn].index(), 1);
      if (drawn == 12) {
        EXPECT_THAT(texts(), IsSupersetOf({kWornToast, "희귀", "3차"}));
      }
      closeResult();
    }
    EXPECT_EQ(keys.mywearpower(), 6.55f);
    EXPECT_EQ(keys.infopanelindex(), 12);
    EXPECT_EQ(keys.item[9].havepower(), 1.5f);
  }
}

TEST_F(EquipmentDraw, OnlyAnOrbThatIsPutOnRestartsTheFight) {
  openDraw(0, 600);
  rig(1);
  // The other kind goes first and must leave the monsters standing; button 0 draws the orb, which
  // clears them.
  for (const int button : {1, 0}) {
    ASSERT_TRUE(waitUntil([] { return spawner().monsterpositionlist.size() > 1; }, 20));
    tap(nth("EqRandomboxpanel.box", button));
    frames(4);
    EXPECT_EQ(spawner().monsterpositionlist.empty(), button == 0);
    closeResult();
  }
}

TEST_F(EquipmentDraw, APaidDrawIsWholeHoweverItIsInterrupted) {
  openDraw(0, 9000);
  rig(7);
  tap("EqRandomboxpanel.box(6)");
  // Called directly, as a tap could not reach them while the cards are coming. Both must do
  // nothing: the diamonds stay at 9000 - 3000 and the result stays open.
  rules<EqRandomboxpanel>().boxagain();
  rules<EqRandomboxpanel>().exiteqrandomboxpanel();
  EXPECT_EQ(data.diamond(), 6000);
  EXPECT_TRUE(rules<EqRandomboxpanel>().resultView->shown());
  back();
  EXPECT_TRUE(shows(kWornToast));

  openMenu("enterrandomboxpanel");
  tap("EqRandomboxpanel.box(4)");
  reenter();
  EXPECT_EQ(data.diamond(), 3000);
  for (const EquipmentKeys* keys : {&data.armor, &data.orb}) {
    EXPECT_EQ(keys->item[7].count(), 30);
    EXPECT_EQ(keys->mywearpower(), 2.65f);
  }
}

TEST_F(EquipmentDraw, ADrawThatCompletesALevelRollsAtTheNewOdds) {
  // 297 + 30 passes the goal of 300 by 27. All thirty cards must use row 1, even the three that
  // complete the level, so the count is raised before the roll.
  data.eqboxmycount = 297;
  openDraw(0, 9000);
  rules<EqRandomboxpanel>().gradeOdds[1] = {0, 0, 0, 0, 1};
  draw(5);
  EXPECT_EQ(std::ranges::count(texts(), "전설"), 30);
  closeResult();
  EXPECT_THAT(texts(), IsSupersetOf({"장비뽑기 Lv. 2", "27 / 600"}));

  data.eqboxlevel = 3;
  // 2390 + 30 = 2420 completes the last level. The other 2100 of the total 4520 stand for the
  // levels before it.
  data.eqboxmycount = 2390;
  draw(5);
  closeResult();
  EXPECT_THAT(texts(), IsSupersetOf({"장비뽑기 Lv. Max", "총 장비뽑기 횟수 : 4520"}));
  data.eqboxmycount = 1e5f;
  draw(5);
  EXPECT_EQ(data.eqboxlevel(), 4);
}

TEST_F(EquipmentDraw, ALevelRewardIsClaimedOnceAndWearsNothing) {
  data.eqboxlevel = 3;
  openDraw(0, 0);
  tap("EqRandomboxpanel.showperpanel");
  EXPECT_THAT(problems(), IsEmpty());
  EXPECT_FALSE(offers("EqRandomboxpanel.getreward(3)"));
  for (int reward = 0; reward < 3; ++reward) tap(nth("EqRandomboxpanel.getreward", reward));
  // Direct calls go past the buttons: rewards 0 to 2 are already claimed and reward 3 is not yet
  // reached, so none of them may add a copy.
  for (int reward = 0; reward < 4; ++reward) rules<EqRandomboxpanel>().getreward(reward);
  reenter();
  for (const EquipmentKeys& keys : data.equipment) {
    for (const int item : {8, 12, 16}) {
      EXPECT_EQ(keys.item[item].count(), 1);
      EXPECT_GT(keys.item[item].havepower(), 0);
    }
    EXPECT_EQ(keys.item[20].count(), 0);
    EXPECT_EQ(keys.myindex(), 0);
  }
}

TEST_F(EquipmentDraw, TheLevelPanelLogsTheExperienceAndItsGoal) {
  data.eqboxlevel = 1;
  data.eqboxmycount = 123;
  openDraw(0, 0);
  testing::internal::CaptureStderr();
  tap("EqRandomboxpanel.showperpanel");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("eqboxmycount 123 eqboxgoalcount 600"));
}

TEST_F(EquipmentDraw, RollsMatchTheOddsThatThePanelStates) {
  constexpr int kDraws = 1000;
  data.eqboxlevel = 4;
  openDraw(0, 0);
  tap("EqRandomboxpanel.showperpanel");
  EXPECT_THAT(texts(), IsSupersetOf({"22%", "36%", "32%", "9.4%", "0.6%", "40%", "27%", "18%", "10%", "5%"}));
  drawMany(rules<EqRandomboxpanel>(), 7, kDraws);
  for (int n = 0; n < kItemsPerKind; ++n) {
    SCOPED_TRACE(n);
    // An item's share is the product of both odds: a 36% grade with a 27% tier gives 9.72%, or
    // about 2916 of 30000 rolls.
    expectShare(data.boot.item[n].count(), kDraws * 30, kGradeOdds[4][n / kTiers] * kTierOdds[n % kTiers]);
  }
}

TEST(DrawOdds, AddUpAndGetBetterWithEveryLevel) {
  // Sums the odds from one grade upward, the chance of that grade or better. The chance of a
  // single middle grade may fall as the level rises, but this sum must grow. Grade 0 is left out
  // below, since its sum is 1 at each level.
  const auto from = [](const auto& odds, int first) { return std::reduce(odds.begin() + first, odds.end()); };
  EXPECT_FLOAT_EQ(from(kTierOdds, 0), 1);
  for (int level = 0; level <= kTopDrawLevel; ++level) {
    EXPECT_FLOAT_EQ(from(kGradeOdds[level], 0), 1);
    for (int grade = 1; level > 0 && grade < kGrades; ++grade) {
      EXPECT_GT(from(kGradeOdds[level], grade), from(kGradeOdds[level - 1], grade));
    }
  }
}

}  // namespace
}  // namespace torimel
