/*
 * Checks accessories from their stored keys up through the panel: enhancement, protection,
 * transcendence and random stats. The fixture's show() writes an accessory's state, recomputes the
 * values derived from it and selects it in the panel; beginTry() and finishTry() then press the
 * enhance buttons with a chance of the test's choosing. Amounts are set to the exact price or one
 * below it, so that a wrong cost shows at once. Tests of odds call the game functions directly and
 * compare shares over many rounds.
 */
#include "gear/accessories.h"

#include "support/game_test.h"
#include "support/hero_figure.h"

namespace torimel {
namespace {

class Accessories : public GameTest {
 protected:
  // Opens the panel on an accessory that is owned at `level`, with every transcendence up to there done.
  AccessoryKeys& show(int accessory, int level, std::optional<int> transcendences = {}) {
    AccessoryKeys& ace = data.ace[accessory];
    ace.index = 1;
    ace.level = level;
    // By default one transcendence is done for every five levels, so level 20 gets 4. With fewer,
    // the panel asks for a transcendence instead of offering a try.
    ace.chdnjflevel = transcendences.value_or(level / 5);
    // Recomputes cost, chance and power from the level just written; the panel would otherwise
    // open on the values of the old one.
    setacestat();
    // Lets a test call show() again while the panel is open; the tap then redraws it with the
    // current amounts.
    if (data.uiindex() == 0) openMenu("showacepanel");
    tap(nth("acepanel.tapacepanel", accessory));
    return ace;
  }

  // Pays for a try on the accessory shown, with its chance replaced.
  void beginTry(float chance) {
    // Must come after show(), whose setacestat() would overwrite the chance. A chance of 2 always
    // succeeds and 0 always fails.
    data.ace[data.aceinfoindex()].upgradeper = chance;
    tap("acepanel.checkupgradeace");
    // The confirmation appears only if the try can be paid, so this helper also serves tests in
    // which the first button refuses.
    if (offers("acepanel.upgradeace")) tap("acepanel.upgradeace");
  }

  void finishTry(float chance) {
    beginTry(chance);
    // The result is not yet shown 2.2 seconds after paying, but it is by 2.8.
    wait(2.8f);
  }
};

TEST_F(Accessories, StoredValuesFollowLevelAndOwnershipFromTheStart) {
  struct Case {
    int accessory, level;
    float effect, magic, cost, protection, chance;
  };
  // Magic power is 3000 + 900 * level, cost 10 + 90 * level, protection a tenth of the cost and
  // chance 0.6 - 0.02 * level. At level 5 that gives 7500, 460, 46 and 0.5.
  const Case cases[] = {{0, 5, 0.25f, 7500, 460, 46, 0.5f},
                        {1, 0, 0, 3000, 10, 1, 0.6f},
                        {3, 20, 1, 21000, 1810, 181, 0.2f},
                        {9, 29, 8.7f, 29100, 2620, 262, 0.02f}};
  for (const Case& c : cases) {
    data.ace[c.accessory].index = 1;
    data.ace[c.accessory].level = c.level;
  }
  // Gets a level but no ownership: its chance is computed, yet its magic power stays out of the
  // total.
  data.ace[4].level = 30;
  reenter();

  for (const Case& c : cases) {
    const AccessoryKeys& ace = data.ace[c.accessory];
    EXPECT_FLOAT_EQ(ace.effectpower(), c.effect);
    EXPECT_EQ(ace.magicpower(), c.magic);
    EXPECT_EQ(ace.upgradecost(), c.cost);
    EXPECT_EQ(ace.safecost(), c.protection);
    EXPECT_NEAR(ace.upgradeper(), c.chance, 1e-6);
  }
  // In floats 0.6 - 0.02 * 30 does not come out as exactly zero but leaves this tiny remainder.
  EXPECT_EQ(data.ace[4].upgradeper(), 0x1p-24f);
  // 7500 + 3000 + 21000 + 29100.
  EXPECT_EQ(data.acetotalmagicpower(), 60600);
}

TEST_F(Accessories, OneThatIsNotOwnedCannotBeEnhancedForFree) {
  // Points the panel at an accessory that is not owned; opening it must fall back to the first.
  data.aceinfoindex = 7;
  openMenu("showacepanel");
  EXPECT_EQ(data.aceinfoindex(), 0);
  EXPECT_TRUE(shows("+ 0"));
  EXPECT_FALSE(offers("acepanel.checkupgradeace"));
  EXPECT_FALSE(offers("acepanel.onoffsafe"));
}

// At level 30 a try still has its chance of one in 2^24; beyond, the chance is below zero.
TEST_F(Accessories, ATryThatCannotSucceedIsNotOffered) {
  data.aceupgradestone = 1e6;
  for (const int level : {30, 31, 45}) {
    show(0, level);
    EXPECT_EQ(offers("acepanel.checkupgradeace"), level == 30) << level;
  }
  tap("acepanel.noupgrade");
  EXPECT_TRUE(shows("더 이상 강화할 수 없습니다"));
  EXPECT_FALSE(offers("acepanel.upgradeace"));
  EXPECT_EQ(data.aceupgradestone(), 1e6f);
  EXPECT_EQ(data.ace[0].level(), 45);
}

TEST_F(Accessories, ASuccessIsPaidShownAndFeltInTheFight) {
  // Level 4 costs 10 + 90 * 4 = 370, which leaves 30.
  data.aceupgradestone = 400;
  const AccessoryKeys& ace = show(0, 4);
  tap("acepanel.checkupgradeace");
  // Backing out of the question must cost nothing, because only the confirmation pays.
  tap("acepanel.exitsureupgrade");
  EXPECT_EQ(data.aceupgradestone(), 400);

  const float speed = data.mytotalattackspeed();
  beginTry(2);
  EXPECT_EQ(data.aceupgradestone(), 30);
  EXPECT_EQ(data.againmission[5].mycount(), 1);
  // No button works while the try runs, so a second one cannot be started on top of it.
  EXPECT_THAT(controls(), IsEmpty());
  wait(2.2f);
  EXPECT_FALSE(shows("질풍의 반지 강화 성공 !"));
  wait(0.6f);
  EXPECT_TRUE(shows("질풍의 반지 강화 성공 !"));
  EXPECT_THAT(sounds(), Contains("startupgradeacesuc"));
  EXPECT_EQ(ace.level(), 5);
  // Each level of accessory 0 is worth 0.05, and the hero in the scene must carry the new speed
  // without a restart.
  EXPECT_FLOAT_EQ(heroFigure().attackspeed, speed + 0.05f);

  tap("acepanel.exitresuiltupgrade");
  // Level 5 is reached with no transcendence done, so neither enhance button shows, not even the
  // one that reports missing stones.
  EXPECT_FALSE(offers("acepanel.checkupgradeace") || offers("acepanel.noupgrade"));
  tap("acepanel.nochdnjf");
  EXPECT_TRUE(shows("초월에 필요한 '초월재료'가 부족합니다"));
}

TEST_F(Accessories, ProtectionKeepsTheLevelAndEndsWhenItsStonesRunShort) {
  // Exactly one try at level 10: 10 + 90 * 10 = 910. Protection takes 91 of the 100 red stones and
  // leaves 9, too few for another.
  data.aceupgradestone = 910;
  data.acesafestone = 100;
  const AccessoryKeys& ace = show(2, 10);
  tap("acepanel.onoffsafe");
  EXPECT_TRUE(shows("사용중"));
  finishTry(0);
  EXPECT_TRUE(shows("생명의 귀걸이 강화 실패 !"));
  EXPECT_TRUE(shows("하락방지 적용완료 (레벨유지)"));
  EXPECT_EQ(ace.level(), 10);
  EXPECT_EQ(data.aceupgradestone(), 0);

  tap("acepanel.exitresuiltupgrade");
  EXPECT_TRUE(shows("9 / 91"));
  // Protection has already switched itself off, so this tap tries to turn it on again and is
  // refused.
  tap("acepanel.onoffsafe");
  EXPECT_TRUE(shows("하락방지에 필요한 '레드스톤'이 부족합니다"));
  EXPECT_TRUE(shows("사용안함"));
  tap("acepanel.noupgrade");
  EXPECT_TRUE(shows("강화에 필요한 '장신구강화석'이 부족합니다"));
}

TEST_F(Accessories, APaidTryGetsItsOneResultThoughThePanelOrTheGameCloses) {
  data.aceupgradestone = 1000;
  const AccessoryKeys& ace = show(4, 1);
  beginTry(2);
  wait(0.5f);
  // Closing the panel in mid-try brings the result forward. The reopening and the three seconds
  // after it show that the delayed result does not come a second time.
  back();
  EXPECT_TRUE(shows("불꽃 목걸이 강화 성공 !"));
  openMenu("showacepanel");
  wait(3);
  EXPECT_EQ(ace.level(), 2);
  EXPECT_FALSE(offers("acepanel.exitresuiltupgrade"));

  // The step that pays also stores the level, so not even a killed game can come between them.
  tap("acepanel.tapacepanel(4)");
  beginTry(2);
  EXPECT_EQ(ace.level(), 3);
  reenter();
  EXPECT_EQ(ace.level(), 3);
  // Level 1 costs 100 and level 2 costs 190.
  EXPECT_EQ(data.aceupgradestone(), 1000 - 100 - 190);
}

TEST_F(Accessories, StaleButtonsTakeNothing) {
  data.aceupgradestone = 100;
  data.acesafestone = 10;
  show(1, 1);
  tap("acepanel.onoffsafe");
  // Stocks shrink behind the panel's back, so the button still looks payable when pressed. At
  // level 1 a try costs 100 and its protection 10; each is one short in turn, and the press has to
  // check again.
  data.acesafestone = 9;
  tap("acepanel.checkupgradeace");
  EXPECT_EQ(data.aceupgradestone(), 100);
  tap("acepanel.onoffsafe");
  data.aceupgradestone = 99;
  beginTry(2);
  EXPECT_EQ(data.aceupgradestone(), 99);
  EXPECT_EQ(data.againmission[5].mycount(), 0);

  data.acechdnjfstone = 1;
  data.guildstone = 200;
  // Level 5 with no transcendence done, so the first one is due and the button is drawn while all
  // 200 guild stones are there.
  const AccessoryKeys& ace = show(9, 5, 0);
  data.guildstone = 199;
  tap("acepanel.chdnjface");
  EXPECT_EQ(data.acechdnjfstone(), 1);
  EXPECT_EQ(ace.chdnjflevel(), 0);
}

TEST_F(Accessories, TranscendenceTakesExactlyItsGroupsMaterial) {
  struct Case {
    int accessory, done;
    Stock material;
    int need;
  };
  const Case cases[] = {{0, 0, data.orb.item[24].count, 3}, {3, 5, data.boot.item[24].count, 8},
                        {4, 3, data.ele[0].count, 800},     {8, 0, data.ele[4].count, 100},
                        {9, 1, data.guildstone, 200},       {10, 4, data.pvpstone, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accessory);
    // The transcendence stones needed are one more than the transcendences done. Exactly that many
    // are given, so the stock must end at zero.
    data.acechdnjfstone = static_cast<float>(c.done + 1);
    // One piece short at first; the single piece added below is what makes the button appear.
    c.material.add(c.need - 1);
    show(c.accessory, 5 * (c.done + 1), c.done);
    EXPECT_TRUE(shows(fmt::format("{} / {}", c.need - 1, c.need)));
    EXPECT_FALSE(offers("acepanel.chdnjface"));

    c.material.add(1);
    const AccessoryKeys& ace = show(c.accessory, 5 * (c.done + 1), c.done);
    tap("acepanel.chdnjface");
    EXPECT_EQ(ace.chdnjflevel(), c.done + 1);
    EXPECT_EQ(c.material.held(), 0);
    EXPECT_EQ(data.acechdnjfstone(), 0);
    // An enhance button, even the one for missing stones, shows that the level is no longer
    // blocked by a due transcendence.
    EXPECT_TRUE(offers("acepanel.noupgrade"));
  }
  EXPECT_TRUE(shows("'별무리 티아라' 를 초월하였습니다"));
}

TEST_F(Accessories, TriesMatchTheirOddsAndNeverGoBelowLevelZero) {
  constexpr int kTries = 20000;
  AccessoryKeys& ace = data.ace[1];
  const auto shares = [&](int level, bool protect) {
    std::map<int, double> byLevel;
    for (int i = 0; i < kTries; ++i) {
      // A try changes the level and with it the chance, so both are restored before every round.
      ace.level = level;
      setacestat();
      enhance(1, protect);
      byLevel[ace.level()] += 1.0 / kTries;
    }
    return byLevel;
  };
  const auto about = [](int level, double share) {
    return testing::Pair(level, testing::DoubleNear(share, 0.015));
  };
  // At level 10 the chance is 0.4, and the remaining 0.6 splits evenly between staying and
  // falling. Protection turns the falls into stays, and at level 0 there is nothing to lose.
  EXPECT_THAT(shares(10, false), testing::ElementsAre(about(9, 0.3), about(10, 0.3), about(11, 0.4)));
  EXPECT_THAT(shares(10, true), testing::ElementsAre(about(10, 0.6), about(11, 0.4)));
  EXPECT_THAT(shares(0, false), testing::ElementsAre(about(0, 0.4), about(1, 0.6)));
}

TEST_F(Accessories, RandomStatsCountOnlyFromTheirLevels) {
  data.dice = 5;
  for (RandomStatKeys& stat : data.ace[6].randomstat) stat.power = 2;
  // The slots do not open in order: 0 at level 10, 2 at level 20 and 1 at level 30. Level 9 comes
  // last to show that they close again.
  const std::pair<int, std::array<bool, 3>> cases[] = {{10, {true, false, false}},
                                                       {19, {true, false, false}},
                                                       {20, {true, false, true}},
                                                       {30, {true, true, true}},
                                                       {9, {}}};
  for (const auto& [level, open] : cases) {
    SCOPED_TRACE(level);
    show(6, level);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(offers(fmt::format("acepanel.checkrandomstat{}", slot)), open[slot]);
      // Slots 0 and 1 start from a total of 1 and slot 2 from 0. An open slot adds its power of 2;
      // a closed one adds nothing, though the power is still stored.
      EXPECT_EQ(data.acerandomstattotalpower[slot](), (slot < 2) + 2 * open[slot]);
    }
  }
}

TEST_F(Accessories, HoldingRerollsUntilTheDiceRunOut) {
  // A roll costs 5: one tap leaves 22, and holding the button makes four more rolls and stops at
  // 2, below the price.
  data.dice = 27;
  const RandomStatKeys& stat = show(5, 20).randomstat[2];
  tap("acepanel.checkrandomstat2");
  EXPECT_EQ(data.dice(), 22);
  hold("acepanel.checkrandomstat2", 40);
  EXPECT_EQ(data.dice(), 2);
  EXPECT_TRUE(shows(fmt::format("보스방어력무시 {}", toInt(stat.power()))));
  tap("acepanel.nodice");
  EXPECT_TRUE(shows("랜덤능략획득에 필요한 '주사위'가 부족합니다"));

  const float rolled = stat.power();
  reenter();
  EXPECT_GT(rolled, 0);
  EXPECT_EQ(data.bossarmorbreak(), 1000 + rolled);
}

TEST_F(Accessories, AHeldButtonStopsAtTheTopGrade) {
  // With dice for 200000 rolls the hold can only end at the top grade, where the button asks
  // before it throws the result away.
  data.dice = 1e6f;
  const RandomStatKeys& stat = show(0, 10).randomstat[0];
  hold("acepanel.checkrandomstat0", 2500);
  EXPECT_EQ(stat.grade(), 4);
  EXPECT_TRUE(offers("acepanel.closesure0"));

  // The question does not wait for whichever accessory shows next.
  back();
  openMenu("showacepanel");
  EXPECT_FALSE(offers("acepanel.changerandomstat0"));
}

TEST_F(Accessories, TheTopGradeIsRerolledOnlyWhenConfirmedAndPaid) {
  data.dice = 5;
  data.ace[0].randomstat[1].grade = 4;
  const RandomStatKeys& stat = show(0, 30).randomstat[1];
  tap("acepanel.checkrandomstat1");
  tap("acepanel.closesure1");
  tap("acepanel.checkrandomstat1");
  EXPECT_EQ(data.dice(), 5);
  // The question is already open when the dice fall to 4, so the confirmation itself has to check
  // the price.
  data.dice = 4;
  tap("acepanel.changerandomstat1");
  EXPECT_TRUE(shows("랜덤능략획득에 필요한 '주사위'가 부족합니다"));
  EXPECT_EQ(data.dice(), 4);
  EXPECT_EQ(stat.power(), 0);

  data.dice = 5;
  tap("acepanel.tapacepanel(0)");
  tap("acepanel.checkrandomstat1");
  tap("acepanel.changerandomstat1");
  EXPECT_EQ(data.dice(), 0);
  EXPECT_GE(stat.power(), 0.5f);
}

TEST_F(Accessories, RandomStatsMatchTheOddsPanel) {
  constexpr int kRolls = 300000;
  constexpr double kOdds[] = {0.6, 0.3, 0.08, 0.017, 0.003};
  // Grade g lies above entry g and at or below entry g + 1. The first row is for slot 0 and the
  // second for slot 2, hence the slot / 2; the lowest entries sit just under the smallest value so
  // that it passes.
  constexpr float kBounds[][kGrades + 1] = {{0.49f, 1, 2, 3, 4, 5}, {-1, 999, 2999, 4999, 6999, 9999}};
  for (const int slot : {0, 2}) {
    const RandomStatKeys& stat = data.ace[0].randomstat[slot];
    std::array<int, kGrades> seen{};
    for (int i = 0; i < kRolls; ++i) {
      rollRandomStat(0, slot);
      ++seen.at(stat.grade());
      ASSERT_GT(stat.power(), kBounds[slot / 2][stat.grade()]);
      ASSERT_LE(stat.power(), kBounds[slot / 2][stat.grade() + 1]);
    }
    for (int grade = 0; grade < kGrades; ++grade) {
      SCOPED_TRACE(grade);
      expectShare(seen[grade], kRolls, kOdds[grade]);
    }
  }

  show(0, 1);
  tap("acepanel.showperpanel");
  EXPECT_THAT(texts(), IsSupersetOf({"60%", "1.7%", "0.3%", "401% ~ 500%", "7001 ~ 9999"}));
}

TEST_F(Accessories, OddSavedValuesBreakNothing) {
  // A NaN compares false with any price, so these stocks must count as too small.
  for (auto* amount : {&data.aceupgradestone, &data.dice, &data.acechdnjfstone}) *amount = NAN;
  data.ace[4].randomstat[0].grade = 99;
  for (const int level : {-10, INT_MAX}) {
    // One transcendence fewer than the level calls for, so that only the missing stones keep the
    // button away.
    show(4, level, level / 5 - 1);
    EXPECT_FALSE(offers("acepanel.chdnjface"));
    EXPECT_THAT(problems(), IsEmpty());
  }
}

}  // namespace
}  // namespace torimel
