// The passes, the missions and the treasure boxes.

#include "content/kit/figures.h"
#include "content/kit/goods_display.h"
#include "online/live/treasure.h"
#include "platform/scene.h"
#include "platform/widgets/image.h"
#include "support/live_test.h"

namespace torimel {
namespace {

using PassTest = LiveTest;
using MissionTest = LiveTest;
using TreasureTest = LiveTest;

// Every picture that the screen shows, and the text beside each, if any, as in a pill.
std::vector<std::pair<Picture, std::string>> picturesShown() {
  std::vector<std::pair<Picture, std::string>> found;
  // The lambda takes itself as a parameter because it cannot name itself while it is being
  // defined.
  const auto visit = [&](const auto& self, const Widget& widget) -> void {
    const Image* last = nullptr;
    widget.forEachShownChild([&](const Widget& child) {
      // A text is paired only if it comes directly after an image under the same parent, since
      // last is set anew for each child. The text fills the empty string that the image's entry
      // was added with.
      if (const auto* text = dynamic_cast<const Text*>(&child); text && last)
        found.back().second = text->get();
      last = dynamic_cast<const Image*>(&child);
      if (last) found.emplace_back(last->picture, "");
      self(self, child);
    });
  };
  visit(visit, scene().canvas());
  return found;
}

bool showsPicture(Picture picture) {
  return std::ranges::count(picturesShown(), picture, &std::pair<Picture, std::string>::first) > 0;
}

// The costume that a premium pass pays is shown as the hero wears it, on its tier and on the sheet that sells
// the pass, and never as another thing's icon.
TEST_F(PassTest, ACostumeRewardShowsTheCostume) {
  const Picture skill = icon("angel-wings", theme::kCyan), hat = icon("pointy-hat", theme::kRed);
  for (const int pass : {1, 2}) {
    openTab("pass", pass);
    EXPECT_TRUE(showsPicture(costumePicture(pass))) << pass;
    // 3 - pass is the other of the two passes: 2 for 1, and 1 for 2.
    EXPECT_FALSE(showsPicture(costumePicture(3 - pass))) << pass;
    tap(fmt::format("passpanel.pass{}pripass", pass));
    EXPECT_TRUE(shows(kCostumeNames[pass]));
    EXPECT_TRUE(showsPicture(costumePicture(pass))) << pass;
    EXPECT_FALSE(showsPicture(skill) || showsPicture(hat)) << pass;
    EXPECT_THAT(problems(), IsEmpty());
    tap("PurchaseSheet.cancel");
  }
  // The comparisons above would mean little if the costume's picture were an empty one.
  EXPECT_GT(costumePicture(2).size().x, 0);
}

TEST_F(PassTest, EveryTierOpensAtItsGoalAndPaysOnceOnEachTrack) {
  // count refers to the saved value that drives the pass, so the test can move each pass through
  // the same code. A costumeTier of -1 matches no tier, so pass 0 pays diamonds on its whole
  // premium track.
  const struct {
    Saved<int>& count;
    int step, tiers;
    double free, premium, price;
    int costumeTier;
  } kPasses[] = {{data.pass[0].count, 100, 10, 300, 500, 11000, -1},
                 {data.herolevel, 100, 10, 3000, 5000, 22000, 9},
                 {data.maxstage, 10, 20, 3000, 5000, 33000, 2}};
  for (int number = 0; const auto& pass : kPasses) {
    const std::string key = fmt::format("pass{}", number), handler = "passpanel." + key;
    // One short of the last goal: 100 * 10 - 1 = 999 for the first two passes, and 10 * 20 - 1 =
    // 199 for the third.
    pass.count = pass.step * pass.tiers - 1;
    openTab("pass", number);
    EXPECT_FALSE(offers(nth(handler + "freegetreward", pass.tiers - 1)));
    // The premium track stays shut until it is bought, even where the tier's goal has long been
    // reached.
    EXPECT_FALSE(offers(handler + "prigetreward(0)"));
    EXPECT_EQ(changesByPurchase(handler + "pripass"),
              (Changes{{"mycash", pass.price}, {key + "priindex", 1}}));
    // This reaches the last goal, so the loop below can claim every tier on both tracks.
    pass.count += 1;
    tap("passpanel.exitthankspanel");

    for (int tier = 0; tier < pass.tiers; ++tier) {
      EXPECT_EQ(changesByTap(nth(handler + "freegetreward", tier)),
                (Changes{{"diamond", pass.free}, {fmt::format("{}freeindex{}", key, tier), 1}}));
      // The costume takes the place of the diamonds on its tier and is not added to them: tier 9
      // of pass 1 and tier 2 of pass 2.
      Changes premium = tier == pass.costumeTier ? Changes{{fmt::format("costume{}index", number), 1}}
                                                 : Changes{{"diamond", pass.premium}};
      premium[fmt::format("{}priindex{}", key, tier)] = 1;
      EXPECT_EQ(changesByTap(nth(handler + "prigetreward", tier)), premium);
    }
    EXPECT_THAT(controls(), Not(Contains(HasSubstr("passpanel."))));
    ++number;
  }

  // After a day pass 0 offers its rewards again on both tracks, without a second purchase, while
  // pass 1 stays claimed.
  comeBack(kDay);
  openTab("pass", 0);
  EXPECT_TRUE(offers("passpanel.pass0freegetreward(9)") && offers("passpanel.pass0prigetreward(9)"));
  openTab("pass", 1);
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("passpanel."))));
}

// The panel is drawn while the claims are open, and the data changes behind it. Each handler
// therefore has to check the saved values again when tapped, and not rely on its button being
// there.
TEST_F(PassTest, StaleButtonsRefuse) {
  data.pass[0].count = 200;
  openTab("pass", 0);
  data.pass[0].freeindex[0] = 1;
  EXPECT_EQ(changesByTap("passpanel.pass0freegetreward(0)"), Changes{});
  // Tier 1 needs 200, so 199 is one short of it.
  data.pass[0].count = 199;
  EXPECT_EQ(changesByTap("passpanel.pass0freegetreward(1)"), Changes{});
  data.pass[0].priindex = 1;
  EXPECT_EQ(changesByPurchase("passpanel.pass0pripass"), Changes{});
}

TEST_F(MissionTest, EachDailyMissionPaysOnceADay) {
  constexpr float kGoals[] = {600, 100, 1, 1, 1};
  const auto claim = [](int n) { return nth("missionpanel.dailymissiongetreward", n); };
  for (int n = 4; n >= 0; --n) {
    ASSERT_EQ(data.dailymission[n].goalcount(), kGoals[n]);
    data.dailymission[n].mycount = kGoals[n];
  }
  // Mission 1 is left one short of its goal of 100, so it must neither be offered nor be paid by
  // the claim for all.
  data.dailymission[1].mycount = 99;
  openTab("mission", 0);
  EXPECT_TRUE(shows("( 10분 0초 / 10분 0초 )") && shows("( 99 / 100 )"));
  EXPECT_FALSE(offers(claim(1)));
  // A claim spends the count as well as marking the mission: the count of 1 goes back to 0, hence
  // the -1.
  EXPECT_EQ(changesByTap(claim(2)),
            (Changes{{"diamond", 200}, {"dailymission2index", 1}, {"dailymission2mycount", -1}}));
  data.dailymission[3].index = 1;
  EXPECT_EQ(changesByTap(claim(3)), Changes{});
  // Only missions 0 and 4 are left to pay, 200 each: 1 is short, 2 was claimed and 3 was marked as
  // claimed above.
  EXPECT_EQ(changesByTap("missionpanel.dailymissionallgetreward")["diamond"], 400);
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("missionpanel.daily"))));

  comeBack(kDay);
  for (int n = 0; n < 5; ++n) data.dailymission[n].mycount = kGoals[n];
  openTab("mission", 0);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(changesByTap(claim(n))["diamond"], 200);
}

TEST_F(MissionTest, ARepeatableMissionPaysEveryWholeGoalAndKeepsTheRest) {
  // Mission 1 shows the rule: 1234 against a goal of 500 holds two whole goals, which pay 20
  // diamonds, and 234 stays for the next claim.
  constexpr float kCounts[] = {605, 1234, 39, 10, 7, 2}, kDiamonds[] = {20, 20, 30, 10, 70, 20},
                  kLeft[] = {5, 234, 9, 0, 0, 0};
  const auto fill = [&] {
    for (int n = 0; n < 6; ++n) data.againmission[n].mycount = kCounts[n];
    openTab("mission", 1);
  };
  fill();
  EXPECT_TRUE(shows("( 1234 / 500 )") && shows("70"));
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(changesByTap(nth("missionpanel.againmissiongetreward", n))["diamond"], kDiamonds[n]);
    EXPECT_EQ(data.againmission[n].mycount(), kLeft[n]);
  }
  fill();
  // An infinite count has no number of whole goals and pays nothing. The other five give 20 + 20 +
  // 30 + 10 + 20 = 100, without the 70 of mission 4.
  data.againmission[4].mycount = INFINITY;
  EXPECT_EQ(changesByTap("missionpanel.againmissionallgetreward")["diamond"], 100);
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("missionpanel.again"))));
}

TEST(TreasureRoll, EachBoundBelongsToThePrizeAboveIt) {
  // Each pair of rolls brackets a bound: 0.3499 still pays 100, while 0.35 itself pays 300. The
  // last prize also takes a roll of exactly 1, so no roll from 0 to 1 is left without a prize.
  constexpr std::pair<float, float> kRolls[] = {{0, 100},     {0.3499f, 100}, {0.35f, 300}, {0.5999f, 300},
                                                {0.6f, 500},  {0.7499f, 500}, {0.75f, 1},   {0.8999f, 1},
                                                {0.9f, 1000}, {1, 1000}};
  for (const auto& [roll, amount] : kRolls) {
    EXPECT_EQ(treasurePrizeFor(roll).good.amount, amount) << roll;
  }
}

// The header holds the keys that the panel spends, not the dungeon keys that a box may pay.
TEST_F(TreasureTest, TheHeaderHoldsTheTreasureKeys) {
  data.treasurekey = 125;
  data.deongeonkey = 7;
  openMenu("showtreasurepanel");
  const auto pills = picturesShown();
  EXPECT_THAT(pills, Contains(std::pair{iconOf(Currency::TreasureKey), std::string("125")}));
  EXPECT_THAT(pills, Not(Contains(std::pair{iconOf(Currency::DeongeonKey), std::string("7")})));
}

TEST_F(TreasureTest, TheBoxesPayWhatTheyShowAndStopWithTheKeys) {
  // 119 keys pay for ten boxes at 10 each, which leaves 19, and then for a single box, which
  // leaves 9. Ten boxes are out of reach after the first round, and one box after the second.
  data.treasurekey = 119;
  openMenu("showtreasurepanel");
  for (const int boxes : {10, 1}) {
    // The changes are taken at the tap, before the wait in which the boxes show their prizes, so
    // the goods must be granted at once and agree with what is shown later.
    const Changes paid = changesByTap(fmt::format("treasurepanel.box{}", boxes));
    wait(2);
    Changes shown{{"treasurekey", -10 * boxes}};
    int seen = 0;
    for (const std::string& text : texts()) {
      if (!text.starts_with("X ")) continue;
      // An amount of 1 can only be a dungeon key, as the diamond prizes start at 100.
      shown[text == "X 1" ? "deongeonkey" : "diamond"] += std::stod(text.substr(2));
      ++seen;
    }
    EXPECT_EQ(seen, boxes);
    EXPECT_TRUE(shows(boxes == 10 ? "19" : "9"));
    EXPECT_EQ(paid, shown);
    EXPECT_FALSE(offers("treasurepanel.box10"));
  }
  tap("treasurepanel.exitrandomboxpanel");
  EXPECT_FALSE(offers("treasurepanel.box1"));
}

TEST_F(TreasureTest, NoBoxIsLostByLeavingEarlyAndNoneIsOpenedOnCredit) {
  // Enough for the two batches of the loop, at 100 keys each, with 100 left so that the button is
  // offered once more at the end.
  data.treasurekey = 300;
  for (const bool closesTheGame : {false, true}) {
    openMenu("showtreasurepanel");
    // Counting a key as 100 diamonds makes it worth as much as the smallest diamond prize. Ten
    // boxes then add at least 1000, whatever they roll.
    const float before = data.diamond() + 100.0f * static_cast<float>(data.deongeonkey());
    tap("treasurepanel.box10");
    closesTheGame ? comeBack(0) : back();
    EXPECT_GE(data.diamond() + 100.0f * static_cast<float>(data.deongeonkey()), before + 1000);
  }
  openMenu("showtreasurepanel");
  const int keys = data.treasurekey();
  // The count drops to one key too few just as the tap lands. The only change left is the test's
  // own, 99 - keys, so nothing was spent or paid.
  changeAsTheNextTapLands([] { data.treasurekey = 99; });
  EXPECT_EQ(changesByTap("treasurepanel.box10"), (Changes{{"treasurekey", 99 - keys}}));
}

}  // namespace
}  // namespace torimel
