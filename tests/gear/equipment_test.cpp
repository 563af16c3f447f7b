/*
 * Checks the equipment collection: the values derived from level and ownership, upgrading, merging
 * and wearing. The tests with a kind as parameter run once for orb, glove, armor and boot, through
 * the same steps on differently named panels. Items are granted or written straight into the saved
 * data, then the panel is tapped and the data read back. A restart is used where values must be
 * derived anew from what was saved. Further tests cover an orb change during a boss fight and the
 * limits of levels, counts and stale buttons.
 */
#include "gear/equipment.h"

#include <fmt/core.h>

#include "battle/character.h"
#include "support/battle_test.h"
#include "ui/panel.h"

namespace torimel {
namespace {

using enum EquipmentKind;

using EquipmentStats = GameTest;

TEST_F(EquipmentStats, ANewPlayerOwnsOnlyTheFirstItemOfEachKind) {
  for (const EquipmentKind kind : kEquipmentKinds) {
    EXPECT_EQ(data.eq(kind).item[0].index.stored(), 1);
    EXPECT_EQ(data.eq(kind).item[0].upgradecost(), 10);
    EXPECT_TRUE(data.eq(kind).item[24].weareffect.written());
    EXPECT_EQ(data.eq(kind).mywearpower(), 1);
  }
  // The total agrees with 1 plus 0.1 for the first item of each of the four kinds.
  EXPECT_FLOAT_EQ(data.eqtotalpower(), 1.4f);
}

// Writes only level and ownership, then restarts, so the other figures must come from the
// calculation at the start. Item 12 shows the growth: its owned power goes from 2.4 at level 0 to
// 2.9 at level 100, or 0.005 a level. Armor 24 and Orb 24 differ in the worn effect alone, as that
// depends on the kind. Orb 2 has a level but no owner, so its figures stay 0.
TEST_F(EquipmentStats, FollowLevelAndOwnershipAtEveryStart) {
  const struct {
    EquipmentKind kind;
    int item, level, owned;
    float havepower, upgradecost, wearpower, weareffect;
  } cases[] = {
      {Orb, 1, 37, 1, 0.237f, 84, 1.187f, 0.04f}, {Orb, 2, 37, 0, 0, 0, 0, 0},
      {Glove, 12, 0, 1, 2.4f, 1000, 6.55f, 1.2f}, {Boot, 12, 100, 1, 2.9f, 32100, 7.75f, 0.37f},
      {Armor, 24, 100, 1, 26, 5211100, 90, 4.5f}, {Orb, 24, 100, 1, 26, 5211100, 90, 1.3f},
  };
  for (const auto& c : cases) {
    data.eq(c.kind).item[c.item].level = c.level;
    data.eq(c.kind).item[c.item].index = c.owned;
  }
  reenter();
  for (const auto& c : cases) {
    const ItemKeys& item = data.eq(c.kind).item[c.item];
    SCOPED_TRACE(item.level.key());
    EXPECT_FLOAT_EQ(item.havepower(), c.havepower);
    EXPECT_EQ(item.upgradecost(), c.upgradecost);
    EXPECT_FLOAT_EQ(item.wearpower(), c.wearpower);
    EXPECT_EQ(item.weareffect(), c.weareffect);
  }
}

class Collection : public GameTest, public testing::WithParamInterface<EquipmentKind> {
 protected:
  EquipmentKeys& keys = data.eq(GetParam());

  // The fight stands still meanwhile, so that no drop changes a count.
  void openTab() {
    character().stopFight();
    openMenu("showequimnetpanel");
    tap(nth("EnterController.enterequimnetsubpanel", static_cast<int>(GetParam())));
  }
  // Builds the control's name for the tested kind. The orb's panel does not follow the pattern of
  // the others, which is the kind's key word plus "panel", as in "glovepanel.upgrade".
  static std::string control(std::string_view handler) {
    const std::string word = keyWord(GetParam());
    return fmt::format("{}.{}", GetParam() == Orb ? "OrbPanel" : word + "panel", handler);
  }
  // The one total of the hero that the kind's worn effect feeds.
  static float wornStat() {
    // A kind left out of this switch would yield 0 before and after wearing, and the comparison in
    // the wearing test would fail for it.
    switch (GetParam()) {
      case Orb: return data.mytotalattackspeed();
      case Glove: return data.mytotaladdgold();
      case Armor: return data.mytotalhp();
      case Boot: return data.mytotalmovespeed();
    }
    return 0;
  }
};

INSTANTIATE_TEST_SUITE_P(Equipment, Collection, testing::ValuesIn(kEquipmentKinds),
                         [](const auto& tested) { return keyWord(tested.param); });

TEST_P(Collection, UpgradesByTapAndHoldUntilTheStonesRunOut) {
  openTab();
  EXPECT_FALSE(offers(control("upgrade")));
  // Pays for exactly four levels, at 10, 11, 12 and 13 stones, and leaves 5. The fifth level costs
  // 14, so the hold has to end there.
  data.upgradestone = 10 + 11 + 12 + 13 + 5;
  tap(control("showinfo(0)"));
  tap(control("upgrade"));
  EXPECT_EQ(keys.item[0].level(), 1);
  EXPECT_EQ(data.upgradestone(), 41);

  hold(control("upgrade"), 40);
  EXPECT_EQ(keys.item[0].level(), 4);
  EXPECT_EQ(data.upgradestone(), 5);
  EXPECT_EQ(data.againmission[3].mycount(), 4);
  EXPECT_THAT(texts(), IsSupersetOf({"Lv. 4", "14", "마력 110.2%", "마력 10.4%"}));
  EXPECT_FALSE(offers(control("upgrade")));
  EXPECT_EQ(keys.mywearpower(), 1) << "the worn values are copies";
}

TEST_P(Collection, MergesOneItemAndThenAllUpTheChain) {
  // Four copies make one of the next item, so 9 copies give 2 and leave 1. Item 24 is the last of
  // its kind, and its 40 copies must offer no merge.
  grantItem(GetParam(), 4, 9);
  grantItem(GetParam(), 24, 40);
  openTab();
  tap(control("showinfo(4)"));
  tap(control("compose"));
  EXPECT_EQ(keys.item[4].count(), 1);
  EXPECT_EQ(keys.item[5].count(), 2);
  EXPECT_EQ(keys.item[5].upgradecost(), 100);
  EXPECT_FALSE(offers(control("compose")));
  EXPECT_FALSE(offers(control("allcompose")));

  // 17 copies of item 10 make 4 of item 11 and leave 1, and those 4 make 1 of item 12 in the same
  // tap. This works only if the items are merged from the lowest up. Item 10 stays unowned,
  // because only its count was written, while the items made by merging become owned.
  keys.item[10].count = 17;
  tap(control("showinfo(24)"));
  EXPECT_FALSE(offers(control("compose")));
  tap(control("allcompose"));
  const auto state = [&](int n) { return std::pair(keys.item[n].count(), keys.item[n].index()); };
  EXPECT_EQ(state(10), std::pair(1, 0));
  EXPECT_EQ(state(11), std::pair(0, 1));
  EXPECT_EQ(state(12), std::pair(1, 1));
  EXPECT_EQ(state(24), std::pair(40, 1));
  EXPECT_EQ(keys.item[12].havepower(), 2.4f);
  EXPECT_FALSE(offers(control("allcompose")));
}

// A count stops at the largest int, so a merge takes only the copies of what the next item can still hold.
TEST_P(Collection, MergesNoMoreThanTheNextItemCanHold) {
  constexpr int kMost = std::numeric_limits<int>::max();
  grantItem(GetParam(), 4, 9);
  // There is room for one more copy. Nine copies would pay for two merges, but only one may
  // happen, and the 5 that remain must not be offered for another.
  grantItem(GetParam(), 5, kMost - 1);
  openTab();
  tap(control("showinfo(4)"));
  tap(control("compose"));
  EXPECT_EQ(keys.item[4].count(), 9 - kCopiesPerMerge);
  EXPECT_EQ(keys.item[5].count(), kMost);
  EXPECT_FALSE(offers(control("compose")));
}

TEST_P(Collection, WearingStrengthensTheHeroAndSurvivesARestart) {
  grantItem(GetParam(), 12);
  // Read after the grant, so that the power of merely owning the item is already included and the
  // change below comes from wearing it.
  const float damage = data.mytotaldamage(), stat = wornStat();
  openTab();
  EXPECT_FALSE(offers(control("showinfo(11)"))) << "a lock blocks its cell";
  EXPECT_FALSE(offers(control("wear")));
  tap(control("showinfo(12)"));
  tap(control("wear"));
  EXPECT_FALSE(offers(control("wear")));

  reenter();
  EXPECT_EQ(keys.myindex(), 12);
  EXPECT_EQ(keys.myweareffect(), keys.item[12].weareffect());
  EXPECT_GT(wornStat(), stat);
  // The element that a worn orb brings has no power yet, so only the worn multiplier counts.
  EXPECT_FLOAT_EQ(data.mytotaldamage(), damage * 6.55f);
  // Points the info panel away from the worn item, to show that opening the tab selects the worn
  // one again.
  keys.infopanelindex = 0;
  openTab();
  EXPECT_THAT(texts(), IsSupersetOf({"희귀", "3 차", "마력 655%", "장착 중"}));
  EXPECT_THAT(problems(), IsEmpty());
}

TEST_P(Collection, OnlyANewOrbRestartsTheFight) {
  grantItem(GetParam(), 1);
  // Opens the tab by hand, because openTab() stops the fight and there would be no monsters to
  // clear.
  openMenu("showequimnetpanel");
  tap(nth("EnterController.enterequimnetsubpanel", static_cast<int>(GetParam())));
  tap(control("showinfo(1)"));
  ASSERT_TRUE(waitUntil([] { return !spawner().monsterpositionlist.empty(); }, 20));
  tap(control("wear"));
  EXPECT_EQ(spawner().monsterpositionlist.empty(), GetParam() == Orb);
  EXPECT_EQ(openPanel(), Panel::Equipment);
  EXPECT_TRUE(waitUntil([] { return data.againmission[1].mycount() > 0; }, 30)) << "the fight goes on";
}

using OrbChange = BattleTest;

// A retry brings the boss on behind whatever panel is open.
TEST_F(OrbChange, AbandonsABossFightAndLeavesThePanelOpen) {
  grantItem(Orb, 1);
  // The hero deals no damage and takes none, so that neither side ends the boss fight before the
  // orb is changed.
  strikeFor(0);
  makeInvulnerable();
  fleeFromBoss();
  tap("Character.sureagainboss");
  tap("EnterController.showequimnetpanel");
  tap("OrbPanel.showinfo(1)");
  awaitMonsters();
  ASSERT_EQ(data.bossindex(), 1);

  tap("OrbPanel.wear");
  // The boss is gone and no stage has been gained, so leaving the fight does not count as a win.
  EXPECT_EQ(std::tuple(monsters(), data.bossindex(), data.maxstage()), std::tuple(0, 0, 0));
  EXPECT_EQ(openPanel(), Panel::Equipment);
  tap("EnterController.exitequimnetpanel");
  EXPECT_TRUE(hudIsBack());
  EXPECT_FALSE(offers("EnterController.runboss"));
  awaitMonsters();
  EXPECT_GT(monsters(), 1);
}

class EquipmentLimits : public GameTest {
 protected:
  EquipmentLimits() { character().stopFight(); }
};

TEST_F(EquipmentLimits, AHeldUpgradeStopsAtTheTopLevel) {
  data.orb.item[0].level = 98;
  // The level was written directly, so the derived values are brought up to date before the first
  // price is taken. Levels 98 and 99 then cost 10 + 98 = 108 and 109.
  setstat(Orb);
  data.upgradestone = 1000;
  openMenu("showequimnetpanel");
  hold("OrbPanel.upgrade", 40);
  EXPECT_EQ(data.orb.item[0].level(), 100);
  EXPECT_EQ(data.upgradestone(), 1000 - 108 - 109);
  EXPECT_TRUE(shows("Max"));
}

TEST_F(EquipmentLimits, StaleButtonsAndOddValuesGiveNothingAway) {
  data.upgradestone = 10;
  data.orb.item[0].count = 4;
  // Item 99 does not exist. The glove tab must still open, and it must offer no upgrade.
  data.glove.myindex = 99;
  openMenu("showequimnetpanel");
  // The stones suffice when the panel opens and fall one short as the tap lands, so only a second
  // check in the handler can refuse. The merge below is tested the same way with 4 copies and then
  // 3.
  changeAsTheNextTapLands([] { data.upgradestone = 9; });
  tap("OrbPanel.upgrade");
  EXPECT_EQ(data.upgradestone(), 9);
  EXPECT_EQ(data.orb.item[0].level(), 0);

  tap("EnterController.enterequimnetsubpanel(0)");
  changeAsTheNextTapLands([] { data.orb.item[0].count = 3; });
  tap("OrbPanel.compose");
  EXPECT_EQ(data.orb.item[1].index(), 0);

  tap("EnterController.enterequimnetsubpanel(1)");
  EXPECT_FALSE(offers("glovepanel.upgrade")) << "an item that is not owned would be upgraded for nothing";
}

}  // namespace
}  // namespace torimel
