/*
 * Plays the boss fight through its interface: the tests tap named controls, step game time, and
 * then read the saved values, the texts and the monsters on show. A challenge swaps the ordinary
 * wave of up to five monsters for a single boss, and it can end in a win, a death, a flight or a
 * cancellation. The scripted tests follow each of these endings back to the stage and its HUD. A
 * long run of random taps then looks for orders that stall the fight, and a parameterised fixture
 * repeats two tests on several screen shapes.
 */
#include "battle/boss_gate.h"
#include "battle/character.h"
#include "platform/random.h"
#include "support/battle_test.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

constexpr char kWaveNotCleared[] = "스테이지 몬스터를 모두 처치하고 도전해주세요";

using BossTest = BattleTest;

TEST_F(BossTest, TheBossIsThatOfTheHighestStageAndPaysItsPrize) {
  data.mystage = 2;
  data.maxstage = 5;
  data.questindex = 1;
  data.stagegold = 100;
  data.mytotaladdgold = 1;
  challengeBoss();
  // The challenge moves the hero from stage 2 to the highest one, 5. The label counts from one, so
  // it reads 6.
  EXPECT_EQ(data.mystage(), 5);
  EXPECT_TRUE(shows("메마른 평원- 6"));
  EXPECT_FALSE(hudIsBack());
  awaitMonsters();
  EXPECT_EQ(monsters(), 1);
  EXPECT_EQ(hpOfMonsters(), 320 * 60);

  strikeFor(1e6f);
  await([] { return monsters() == 0; });
  EXPECT_THAT(texts(), IsSupersetOf({"Boss Clear !", "골드1000 획득", "보물열쇠조각 10개 획득",
                                     "신비의 돌 1개 획득", "강화석 600 획득"}));
  await([] { return data.bossindex() == 0; });
  wait(1);
  EXPECT_EQ(std::tuple(data.mystage(), data.maxstage(), data.gold(), data.upgradestone(), data.treasurekey(),
                       data.magicstone()),
            std::tuple(6, 6, 1000.0f, 600.0f, 10, 1.0f));
  EXPECT_TRUE(hudIsBack());
  EXPECT_TRUE(shows("메마른 평원 7단계"));
  tap("TextController.getrewardquest");
  EXPECT_EQ(data.diamond(), 3000);
}

TEST_F(BossTest, EachBlowOfTheBossDoublesAndADeathBringsTheHudBack) {
  data.mytotalhp = 1000;
  data.playernowhp = 1000;
  // With no damage from the hero, the boss lives until its blows have ended the attempt.
  strikeFor(0);
  for (int attempt = 0; attempt < 2; ++attempt) {
    challengeBoss();
    // From 1000, blows of 200, 400 and 800 leave 800, 400 and -400.
    for (const float left : {800.0f, 400.0f, -400.0f}) {
      const float before = data.playernowhp();
      await([&] { return data.playernowhp() != before; });
      EXPECT_EQ(data.playernowhp(), left);
    }
    frames(1);
    EXPECT_TRUE(hudIsBack());
    EXPECT_FALSE(offers("EnterController.runboss"));
    // The second attempt expects 800 again after its first blow, so the hero must be back at full
    // health and the doubling must have started over.
    await([] { return data.dieindex() == 0; });
  }
}

// A blow as large as what is left of the health leaves nothing, even where both are Infinity.
TEST_F(BossTest, ABossOfEndlessHealthFallsToAnEndlessBlow) {
  // Infinity minus Infinity is NaN, which is neither zero nor below it, so a plain subtraction
  // would leave the boss standing.
  data.stagemonsterhp1 = INFINITY;
  strikeFor(INFINITY);
  challengeBoss();
  awaitMonsters();
  EXPECT_EQ(hpOfMonsters(), INFINITY);
  await([] { return data.maxstage() == 1; });
}

TEST_F(BossTest, TheGateRefusesDuringAWaveAndInADungeon) {
  strikeFor(0);
  awaitMonsters();
  tap("EnterController.entersureboss");
  tap("StageMonsterSpwan.goboss");
  EXPECT_TRUE(shows(kWaveNotCleared));
  EXPECT_EQ(data.bossindex(), 0);
  EXPECT_EQ(monsters(), 5);
  tap("EnterController.nosureboss");

  // backgroundindex is 0 on the stage and the dungeon's number plus one inside a dungeon, so 1
  // means dungeon 0.
  data.backgroundindex = 1;
  tap("EnterController.entersureboss");
  EXPECT_TRUE(shows("스테이지에서만 도전할 수 있습니다"));
  EXPECT_FALSE(offers("StageMonsterSpwan.goboss"));
}

TEST_F(BossTest, AFlightOffersARetry) {
  strikeFor(0);
  fleeFromBoss();
  EXPECT_EQ(monsters(), 0);
  EXPECT_FALSE(hudIsBack()) << "the dialog covers it";
  tap("Character.sureagainboss");
  EXPECT_TRUE(hudIsBack());
  awaitMonsters();
  EXPECT_EQ(hpOfMonsters(), 100);
  EXPECT_FALSE(hudIsBack());

  tap("EnterController.runboss");
  awaitControl("Character.surenoagainboss");
  tap("Character.surenoagainboss");
  // Declining the retry brings an ordinary wave, and the gate then turns a challenge down as it
  // would during any other wave.
  wait(1);
  tap("EnterController.entersureboss");
  tap("StageMonsterSpwan.goboss");
  EXPECT_TRUE(shows(kWaveNotCleared));
  tap("EnterController.nosureboss");

  strikeFor(100);
  challengeBoss();
  await([] { return data.maxstage() == 1; });
}

TEST_F(BossTest, AChallengeCanBeCalledOffBeforeTheBossComes) {
  challengeBoss();
  tap("StageMonsterSpwan.gostage");
  EXPECT_TRUE(hudIsBack());
  awaitMonsters();
  EXPECT_EQ(monsters(), 5);
}

TEST_F(BossTest, ARestartOfTheFightCallsOffWhatWasPending) {
  // Swaps the callback that leads back to the stage for a counter, enters dungeon 2 and waits six
  // seconds. A death or retry still pending from before would raise the counter, change
  // backgroundindex or show the death text. The real callback goes back in before revive(), so the
  // next round starts from a working stage.
  const auto expectUndisturbed = [&] {
    int restarts = 0;
    const auto connected = std::exchange(character().dungeon.backOnStage, [&] { ++restarts; });
    character().godeongeon(2);
    wait(6);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(data.backgroundindex(), 3);
    EXPECT_FALSE(shows("영웅이 쓰러졌습니다"));
    character().dungeon.backOnStage = connected;
    character().revive();
  };
  // The dungeon is entered at two points of the death, just after the fall and well into it,
  // because different steps may be pending at each.
  for (const float secondsDead : {0.1f, 2.0f}) {
    data.playernowhp = 0;
    wait(secondsDead);
    expectUndisturbed();
  }
  strikeFor(0);
  fleeFromBoss();
  tap("Character.sureagainboss");
  expectUndisturbed();
}

TEST_F(BossTest, TheHudStaysAwayBehindAnOpenPanel) {
  tap("EnterController.showmovepanel");
  // A death normally ends with the HUD coming back. Here the open panel must hold it off until
  // back() closes that panel.
  data.playernowhp = 0;
  wait(5);
  EXPECT_EQ(openPanel(), Panel::WorldSelect);
  EXPECT_FALSE(shows("보스 도전"));
  back();
  EXPECT_TRUE(hudIsBack());
}

TEST_F(BossTest, TheGameOpensOnTheStageWhateverItWasDoing) {
  // These values describe a save left in the middle of a dungeon, with a boss present and a dead,
  // walking hero. Entering must discard all of it and refill the health.
  data.backgroundindex = 4;
  data.bossindex = 1;
  data.dieindex = 1;
  data.playernowhp = -5;
  data.charactermoveindex = kWalkLeft;
  reenter();
  EXPECT_TRUE(hudIsBack());
  EXPECT_FALSE(inDungeon());
  awaitMonsters();
  EXPECT_EQ(monsters(), 5);
  EXPECT_EQ(data.playernowhp(), data.mytotalhp());
}

TEST_F(BossTest, NoOrderOfTapsStallsTheFightOrDoublesABoss) {
  const std::vector<std::string> wanted = {"EnterController.entersureboss", "EnterController.nosureboss",
                                           "StageMonsterSpwan.goboss",      "StageMonsterSpwan.gostage",
                                           "EnterController.runboss",       "Character.sureagainboss",
                                           "Character.surenoagainboss",     "EnterController.showmovepanel",
                                           "EnterController.exitmovepanel", "movepanel.move(0)"};
  Random monkey;
  data.stagemonsterhp1 = 10;
  for (int turn = 0; turn < 500; ++turn) {
    std::vector<std::string> open = controls();
    // Keeps only the fight's own controls, so the random taps cannot wander off into other menus.
    std::erase_if(open, [&](const std::string& name) { return std::ranges::count(wanted, name) == 0; });
    if (!open.empty()) {
      try {
        tap(open[monkey.below(std::ssize(open))]);
      } catch (const std::runtime_error&) {
        // The fight took the control away under the finger.
      }
    }
    if (monkey.below(40) == 0) character().restartForNewOrb();
    if (monkey.below(40) == 0) data.playernowhp = 0;
    data.mytotalmovespeed = monkey.below(2) ? 1 : 30;
    strikeFor(monkey.below(2) ? 1 : 1e4f);
    // About two turns in three last under ten frames, which crowds the taps together; the others
    // may run to 199 frames and let a fight play out.
    for (int left = monkey.below(3) ? monkey.below(10) : monkey.below(200); left > 0; --left) {
      frames(1);
      ASSERT_LE(monsters(), data.bossindex() != 0 ? 1 : 5) << turn;
    }
    // Each boss beaten gives one magic stone and opens one stage, so a boss paid twice or not at
    // all would part the two counts.
    ASSERT_EQ(data.magicstone(), data.maxstage()) << turn;

    if (turn % 25 != 0) continue;
    // Every 25th turn checks for a stall: with overwhelming damage, gold must rise. The flight
    // dialog is the one exception, since it waits for an answer.
    strikeFor(1e9f);
    const float gold = data.gold();
    await([&] { return data.gold() > gold || bossGate().phase() == BossGate::Phase::Fled; });
  }
  EXPECT_GT(data.maxstage(), 0);
}

struct Shape {
  int width, height;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(Shape shape, std::ostream* out) { *out << shape.width << 'x' << shape.height; }

class BossOnEveryScreen : public testing::WithParamInterface<Shape>, public BattleTest {
 protected:
  BossOnEveryScreen() : BattleTest({.screenWidth = GetParam().width, .screenHeight = GetParam().height}) {}
};

TEST_P(BossOnEveryScreen, ANewHeroBeatsTheFirstBoss) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    data.mystage = 0;
    data.maxstage = 0;
    challengeBoss();
    // bossindex returns to 0 after a defeat too, so only the check of maxstage shows that the hero
    // won.
    await([] { return data.bossindex() == 0; });
    wait(1);
    ASSERT_EQ(data.maxstage(), 1) << attempt;
  }
}

TEST_P(BossOnEveryScreen, NoOrbMissesAMonsterAtTheLine) {
  makeInvulnerable();
  data.stagemonsterhp1 = 1e5f;
  data.mytotalattackspeed = 8.5f;
  strikeFor(1);
  for (int stage = 0; stage < 20; ++stage) {
    data.mystage = stage;
    character().revive();
    awaitMonsters();
    // Leaves one monster, so that the health measured below is that of a single target. Each one
    // is released before its pointer leaves the list.
    for (auto& crowd = spawner().monsterpositionlist; crowd.size() > 1; crowd.pop_back())
      crowd.back()->release();
    wait(8);
    const float before = hpOfMonsters();
    // At one point of damage a hit, about 60 points lost in 60 frames means that the orbs landed.
    // The health of 1e5 is far more than the whole wait can use up.
    frames(60);
    EXPECT_NEAR(before - hpOfMonsters(), 60, 4) << stage;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BossOnEveryScreen,
                         testing::Values(Shape{2048, 1536}, Shape{1920, 1080}, Shape{2520, 1080}));

}  // namespace
}  // namespace torimel
