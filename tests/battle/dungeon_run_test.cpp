/*
 * Plays whole dungeon runs, from the ticket to the result panel and back to the dungeon's page.
 * begin() enters with a chosen damage and health, awaitPanel() steps until the result is offered,
 * and leaveBy() takes its button; playOut() joins the last two. The tests compare the saved values
 * at these points, because most rewards are paid when the panel is left while the raid pays at the
 * kill. The later tests break a run off by re-entering the game, by the daily reset or by a death
 * around the entry, and check that nothing is paid twice or lost.
 */
#include "battle/dungeons/dungeon_run.h"
#include "battle/spawner.h"
#include "platform/skeleton.h"
#include "support/dungeon_test.h"
#include "support/find_shown.h"
#include "ui/formats.h"

namespace torimel {
namespace {

// Indexed by the dungeon's number. The handlers follow no single naming pattern, so they cannot be
// built from it.
constexpr const char* kEnterButtons[] = {"deongeon0panel.enterdeongeon0", "deongeon1panel.sureenter",
                                         "deongeon2panel.enterdeongeon",  "deongeon3panel.enterdeongeon",
                                         "deongeon4panel.enterdeongeon4", "deongeon5panel.enterdeongeon"};

class DungeonRunTest : public DungeonTest {
 protected:
  DungeonRunTest() {
    for (Saved<int>& tickets : data.deongeonenter) tickets = 9;
    strikeFor(0);
  }

  // Enters, and steps until the first monster has come.
  void begin(int dungeon, float damage, float heroHp = 1e30f) {
    // The page is opened before the damage is set, so the hero does not yet fight the stage's
    // monsters with the strength meant for the run.
    openPage(dungeon);
    data.mytotaldamage = damage;
    data.mytotalhp = heroHp;
    tap(kEnterButtons[dungeon]);
    ASSERT_EQ(data.backgroundindex(), dungeon + 1);
    ASSERT_TRUE(waitUntil([] { return !spawner().monsterpositionlist.empty(); }, 10));
  }

  // Tries once a second, so `seconds` limits the game time spent waiting. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  void awaitPanel(const std::string& handler, int seconds) {
    for (; seconds > 0 && !offers("TextController." + handler); --seconds) wait(1);
    ASSERT_TRUE(offers("TextController." + handler));
    EXPECT_THAT(spawner().monsterpositionlist, IsEmpty());
    EXPECT_THAT(problems(), IsEmpty());
  }

  // Takes the panel's button, which must lead back to the stage and to the dungeon's page.
  void leaveBy(const std::string& handler) {
    // Without damage the hero cannot kill stage monsters after the return, and so cannot earn gold
    // that would blur the rewards being checked.
    data.mytotaldamage = 0;
    tap("TextController." + handler);
    EXPECT_EQ(data.backgroundindex(), 0);
    EXPECT_EQ(data.uiindex(), 12);
    // The handler's last character is the dungeon's digit, which selects the entry button expected
    // on the page.
    EXPECT_TRUE(offers(kEnterButtons[handler.back() - '0']));
  }

  void playOut(const std::string& handler, int seconds) {
    awaitPanel(handler, seconds);
    leaveBy(handler);
  }

  // How much `value` changes when it next does.
  float nextChange(const std::function<float()>& value) {
    // Returns the signed difference at the first step where the value moves, so two events in one
    // step count as one change. After 15 seconds without a change the expectation fails and the
    // result is 0.
    const float before = value();
    EXPECT_TRUE(waitUntil([&] { return value() != before; }, 15));
    return value() - before;
  }
  float nextBlow() {
    return -nextChange([] { return data.playernowhp(); });
  }
  // Whether dungeon N's result panel shows the hero rejoicing.
  static bool cheers(int dungeon) {
    return findShown<Skeleton>(*DungeonRun::Instance().display.views[dungeon].deongeonend.root) != nullptr;
  }
  static float monsterHp(int n) { return spawner().monsterpositionlist.at(n)->hp(); }
};

TEST_F(DungeonRunTest, TheBasementBringsThreeMonstersASecondForItsWholeTime) {
  begin(0, 0);
  EXPECT_EQ(data.deongeonenter[0](), 8);
  EXPECT_EQ(data.dailymission[2].mycount(), 1);
  EXPECT_EQ(data.againmission[4].mycount(), 1);
  EXPECT_TRUE(shows("59 초"));
  EXPECT_THAT(controls(), IsEmpty());
  // The hero deals no damage, so the list holds everything that has come: three a second for 60
  // seconds makes 180. The next frame ends the run.
  frames(60 * 60 - 1);
  EXPECT_EQ(spawner().monsterpositionlist.size(), 180);
  frames(1);
  EXPECT_TRUE(shows("지하실 던전 1층 클리어 성공 !"));
}

TEST_F(DungeonRunTest, MonstersAreAsToughAndHitAsHardAsTheirLevel) {
  data.deongeon2mylevel = 3;
  data.deongeon5level = 2;
  const struct {
    int dungeon;
    float hp, blow;
  } cases[] = {{0, 1000, 140}, {1, 250, 130},    {2, 25000, 219.7f},
               {3, 1, 120},    {4, 1e15f, 1300}, {5, 9e15f, 3600}};
  for (const auto& [dungeon, hp, blow] : cases) {
    SCOPED_TRACE(dungeon);
    begin(dungeon, 0, 10000);
    EXPECT_FLOAT_EQ(monsterHp(0), hp);
    // Those that came later are kept from striking first.
    wait(0.5f);
    const auto first = spawner().monsterpositionlist.front();
    // Moving the first monster ahead makes it the one to strike next, so the blow measured is that
    // of a known monster.
    first->object().position.x = 0;
    EXPECT_NEAR(nextBlow(), blow, 0.01f);
    // The dragon and the raid boss hit 1.2 times as hard the second time: 120 becomes 144, and
    // 3600 becomes 4320.
    if (dungeon == 3 || dungeon == 5) {
      EXPECT_NEAR(nextBlow(), blow * 1.2f, 0.01f);
    }
    data.playernowhp = 0;
    // Dungeons 1 and 3 use the same panel button for a fall as for a full run, while the others
    // have a separate one for failure.
    playOut(fmt::format("{}deongeon{}", dungeon == 1 || dungeon == 3 ? "end" : "die", dungeon), 2);
  }
  EXPECT_EQ(data.deongeon2mylevel(), 3);
  EXPECT_EQ(data.deongeon5level(), 2);
  EXPECT_EQ(data.diamond(), 0);
}

TEST_F(DungeonRunTest, AWonFloorPaysItsKillsAndOnlyTheHighestOpensTheNext) {
  const struct {
    int dungeon, floor, highest, floorAfter, highestAfter;
    // The kill record feeds the sweep. A run on floor 1 with floor 5 open must leave the old 7 in
    // place, while with floor 30 open it is expected to replace it.
    bool recorded;
  } cases[] = {
      {0, 29, 29, 30, 30, true}, {0, 1, 5, 1, 5, false}, {0, 1, 30, 1, 30, true}, {4, 1, 1, 2, 2, true}};
  for (const auto& run : cases) {
    FloorDungeonKeys& keys = run.dungeon == 0 ? data.deongeon0 : data.deongeon4;
    Saved<float>& stones = run.dungeon == 0 ? data.upgradestone : data.aceupgradestone;
    keys.nowlevel = run.floor;
    keys.maxlevel = run.highest;
    keys.killcount = 7;
    stones = 0;
    const float perKill = keys.onereward();
    const std::string button = fmt::format("enddeongeon{}", run.dungeon);
    begin(run.dungeon, 1e35f);
    // Floor N lasts N + 59 seconds: 60 on the first floor and 88 on floor 29.
    awaitPanel(button, run.floor + 59);
    const float kills = keys.nowkillcount(), total = keys.nowtotalreward();
    EXPECT_GT(kills, 50);
    // The total is a float built up kill by kill, so it is compared with a relative tolerance.
    EXPECT_NEAR(total, kills * perKill, total * 1e-5f);
    EXPECT_TRUE(shows(changefloat(total)));
    // The panel only announces the stones; they are added when its button is taken.
    EXPECT_EQ(stones(), 0);
    leaveBy(button);
    EXPECT_EQ(stones(), total);
    EXPECT_EQ(keys.nowlevel(), run.floorAfter);
    EXPECT_EQ(keys.maxlevel(), run.highestAfter);
    EXPECT_EQ(keys.killcount(), run.recorded ? kills : 7);
  }
}

TEST_F(DungeonRunTest, FallingOnAFloorKeepsTheStonesAndOpensNothing) {
  begin(4, 1e20f);
  EXPECT_EQ(nextChange([] { return data.deongeon4.nowtotalreward(); }), 11);
  EXPECT_THAT(texts(), IsSupersetOf({"장신구강화석 11개 획득", "11"}));
  // The hero falls right after the first kill, so exactly one reward of 11 is in the total.
  data.playernowhp = 0;
  awaitPanel("diedeongeon4", 2);
  EXPECT_TRUE(shows("해적선 던전 1층 클리어 실패 !"));
  leaveBy("diedeongeon4");
  EXPECT_EQ(data.aceupgradestone(), 11);
  EXPECT_EQ(data.deongeon4.maxlevel(), 1);
  EXPECT_EQ(data.deongeon4.killcount(), 0);
}

// From floor 25 the pirates' health is past any float, so outlasting them is the only way up; and a run that
// killed none must not leave the sweep paying nothing from then on.
TEST_F(DungeonRunTest, OutlastingAFloorWithoutAKillOpensTheNextAndKeepsTheSweep) {
  const struct {
    int dungeon, floor;
    float damage;
  } cases[] = {{4, 25, 1e35f}, {0, 3, 0}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.dungeon);
    FloorDungeonKeys& keys = run.dungeon == 0 ? data.deongeon0 : data.deongeon4;
    keys.nowlevel = run.floor;
    keys.maxlevel = run.floor;
    keys.killcount = 40;
    begin(run.dungeon, run.damage);
    playOut(fmt::format("enddeongeon{}", run.dungeon), run.floor + 59);
    EXPECT_EQ(keys.nowkillcount(), 0);
    EXPECT_EQ(keys.maxlevel(), run.floor + 1);
    EXPECT_EQ(keys.killcount(), 40);
    // Winning moved the choice to the new highest floor, which cannot be swept yet. One step back
    // returns to the floor just outlasted, whose sweep must still count 40 kills.
    tap(fmt::format("deongeon{}panel.backdeongeon{}", run.dungeon, run.dungeon));
    tap(fmt::format("deongeon{}panel.entercleardeongeon{}", run.dungeon, run.dungeon));
    EXPECT_TRUE(shows(changefloat(keys.onereward() * 40 * data.deongeonenter[run.dungeon == 0 ? 0 : 2]())));
    back();
  }
  EXPECT_EQ(data.upgradestone() + data.aceupgradestone(), 0);
}

TEST_F(DungeonRunTest, TheSanctuaryPaysAShardAKillAndKeepsTheBestRun) {
  begin(1, 1e9f);
  awaitPanel("enddeongeon1", 60);
  EXPECT_TRUE(cheers(1));
  const int kills = data.deongeon1nowkill();
  EXPECT_GT(kills, 5);
  // The value starts from 60 and gains one for every kill.
  EXPECT_EQ(data.deongeon1round(), 60 + kills);
  leaveBy("enddeongeon1");
  int shards = 0;
  for (int element = 0; element < kElements; ++element) {
    EXPECT_EQ(data.ele[element].count(), data.deongeon1elereward[element]());
    shards += data.ele[element].count();
  }
  EXPECT_EQ(shards, kills);

  // A hero who fell is paid in full, but is not shown rejoicing.
  begin(1, 0, 100);
  awaitPanel("enddeongeon1", 15);
  EXPECT_FALSE(cheers(1));
  leaveBy("enddeongeon1");
  // The second run killed nothing, so the best run's count stays. Its hero had 100 health, less
  // than the 130 of one blow there.
  EXPECT_EQ(data.deongeon1nowkill(), 0);
  EXPECT_EQ(data.deongeon1totalkill(), kills);
}

TEST_F(DungeonRunTest, TheSlimeLandPaysDiamondsAndKeysInTurn) {
  begin(2, 0);
  // One slime comes each second, so after 29 seconds the thirtieth is present. Outlasting them is
  // enough to win, since the hero deals no damage in this run.
  wait(29);
  EXPECT_FLOAT_EQ(monsterHp(29), 15500);
  awaitPanel("enddeongeon2", 1);
  EXPECT_THAT(texts(), IsSupersetOf({"슬라임의 땅 1 단계 클리어 !", "1000"}));
  leaveBy("enddeongeon2");
  EXPECT_THAT(texts(), IsSupersetOf({"2 단계", "10"}));
  begin(2, 1e9f);
  playOut("enddeongeon2", 30);
  EXPECT_EQ(data.diamond(), 1000);
  EXPECT_EQ(data.deongeonkey(), 10);
  // Level 1 paid 1000 diamonds and level 2 paid 10 keys, each adding only its own kind of reward.
  EXPECT_EQ(data.deongeon2mylevel(), 3);
}

TEST_F(DungeonRunTest, TheDragonTurnsHitsThroughItsArmourIntoScoreAndGold) {
  const struct {
    int level;
    float armorBreak, damage, score;
  } cases[] = {{0, 1000, 400, 20}, {1, 1000, 4e6f, 316.228f}, {2, 10000, 4, 200}, {1, 4999.5f, 2, 20}};
  // A score is the square root of the damage times 1, 10 or 100 by level, after dividing the
  // damage by the armour left unbroken. In the second row 5000 - 1000 leaves 4000, 4e6 / 4000 is
  // 1000, and its root times 10 is 316.228. In the third row the armour is fully broken, so the
  // root of 4 times 100 gives 200.
  float best = 0;
  for (const auto& [level, armorBreak, damage, score] : cases) {
    data.deongeon3mylevel = level;
    data.bossarmorbreak = armorBreak;
    data.gold = 0;
    begin(3, damage);
    EXPECT_NEAR(nextChange([] { return data.deongeon3nowdamage(); }), score, 0.01f);
    // The first level runs its full time and ends with a cheering hero. The others are cut short
    // by a fall, which still pays but without the cheering.
    if (level > 0) data.playernowhp = 0;
    awaitPanel("enddeongeon3", 120);
    EXPECT_EQ(cheers(3), level == 0);
    EXPECT_TRUE(shows(fmt::format("드래곤의 둥지 {} 단계 결과", level + 1)));
    leaveBy("enddeongeon3");
    EXPECT_EQ(data.gold(), 10 * data.deongeon3nowdamage());
    EXPECT_EQ(data.deongeon3mydamage(), best = std::max(best, data.deongeon3nowdamage()));
  }
  EXPECT_EQ(data.dailymission[4].mycount(), 1);
  EXPECT_EQ(data.deongeonenter[3](), 9);
}

TEST_F(DungeonRunTest, ASkillScoresOnceForAllItsBlows) {
  begin(3, 1);
  auto& skill = data.skill[1];
  skill.level = 1;
  skill.per = 1;
  skill.power = 1e6f;
  skill.hitcount = 4;
  // The boss damage multiplies every hit by 9, so the skill scores the root of 1e6 * 4 * 9, which
  // is 6000. Scoring its four blows one by one would give 4 * 3000 = 12000.
  data.bosstotaldamage = 9;
  float largest = 0;
  for (int i = 0; i < 5; ++i)
    largest = std::max(largest, nextChange([] { return data.deongeon3nowdamage(); }));
  // An orb, which scores 3, may land in the same step.
  EXPECT_NEAR(largest, 6000, 3.1f);
}

TEST_F(DungeonRunTest, TheRaidPaysAtTheKillAndFailsWhenTimeRunsOut) {
  data.deongeon5hiddenper = 1;
  begin(5, 1e15f);
  awaitPanel("enddeongeon5", 10);
  EXPECT_THAT(texts(), IsSupersetOf({"나만의 레이드 1 단계 클리어 !", "1000", "히든보상"}));
  EXPECT_EQ(data.diamond(), 1000);
  // Waiting past the raid's time limit shows that a won run cannot turn into a failure, and that
  // leaving does not pay again.
  wait(61);
  leaveBy("enddeongeon5");
  EXPECT_EQ(data.diamond(), 1000);
  EXPECT_EQ(data.acechdnjfstone(), 1);
  EXPECT_EQ(data.deongeon5level(), 1);

  // The second level's armour is 200 beyond what the hero can break.
  begin(5, 2e14f);
  // The damage is divided by the 200 of unbroken armour: 2e14 / 200 = 1e12.
  EXPECT_NEAR(nextChange([] { return monsterHp(0); }), -1e12f, 1e9f);
  awaitPanel("diedeongeon5", 60);
  EXPECT_TRUE(shows("나만의 레이드 2 단계 클리어 실패"));
  leaveBy("diedeongeon5");
  EXPECT_EQ(data.deongeon5level(), 1);
}

TEST_F(DungeonRunTest, ARaidWonBeforeTheDailyResetSkipsNoLevelOfTheNewDay) {
  data.deongeon5level = 3;
  data.deongeon5hiddenper = -1;
  begin(5, 1e30f);
  awaitPanel("enddeongeon5", 10);
  // The reset comes while the result panel is open. Leaving must not write the old day's level
  // back; the 1300 diamonds for level 4 are already paid.
  data.deongeon5level = 0;
  leaveBy("enddeongeon5");
  EXPECT_EQ(data.deongeon5level(), 0);
  EXPECT_EQ(data.diamond(), 1300);
  EXPECT_EQ(data.acechdnjfstone(), 0);
}

TEST_F(DungeonRunTest, ARunThatTheGameWasClosedOnIsPaidOnce) {
  begin(2, 0);
  awaitPanel("enddeongeon2", 30);
  back();
  tap("Exit.exitoff");
  EXPECT_TRUE(offers("TextController.enddeongeon2"));
  reenter();
  // The second entry shows that the first one settled the run and left nothing to pay again.
  reenter();
  EXPECT_EQ(data.diamond(), 1000);
  EXPECT_EQ(data.deongeon2mylevel(), 2);

  begin(0, 1e9f);
  nextChange([] { return data.deongeon0.nowtotalreward(); });
  // Stops further kills, so that the saved total stays at the 12 of one kill until the game is
  // entered again.
  data.mytotaldamage = 0;
  reenter();
  EXPECT_EQ(data.backgroundindex(), 0);
  EXPECT_FLOAT_EQ(data.upgradestone(), 12);
  EXPECT_EQ(data.deongeon0.maxlevel(), 1);

  // Totals that no run under way has earned are not paid.
  data.backgroundindex = 1;
  reenter();
  EXPECT_FLOAT_EQ(data.upgradestone(), 12);
}

TEST_F(DungeonRunTest, QuittingNeverWinsARaidLevelTwice) {
  begin(5, 0);
  reenter();
  EXPECT_EQ(data.deongeon5level(), 0);

  begin(5, 1e30f);
  awaitPanel("enddeongeon5", 10);
  // Kept from behind the panel, before re-entering clears them, to rebuild below the state of a
  // game that was killed there.
  const int place = data.backgroundindex(), boss = data.bossindex();
  reenter();
  EXPECT_EQ(data.deongeon5level(), 1);

  // A killed game leaves the values as they stood behind the panel.
  data.deongeon5level = 0;
  data.backgroundindex = place;
  data.bossindex = boss;
  reenter();
  reenter();
  // The level won is made good on entry, but its diamonds were paid at the kill and stay at 1000.
  EXPECT_EQ(data.deongeon5level(), 1);
  EXPECT_EQ(data.diamond(), 1000);
}

TEST_F(DungeonRunTest, AHeroWhoFallsOnHisWayInGetsTheFailurePanel) {
  openPage(0);
  tap(kEnterButtons[0]);
  // begin() would wait for the first monster, so the entry is done by hand and the hero falls
  // before any has come.
  data.playernowhp = 0;
  playOut("diedeongeon0", 2);
}

TEST_F(DungeonRunTest, AStageDeathJustBeforeTheEntryDoesNotEndTheRun) {
  data.playernowhp = 0;
  // Two frames let the death on the stage get under way before the entry.
  frames(2);
  begin(0, 0);
  // Long enough for the stage's revival to have come due. It must not pull the hero out of the
  // dungeon or open a result panel.
  wait(6);
  EXPECT_EQ(data.backgroundindex(), 1);
  EXPECT_THAT(controls(), IsEmpty());
}

}  // namespace
}  // namespace torimel
