/*
 * Plays whole fights in the running scene. A test writes stats into the shared data, advances the
 * scene by seconds, by frames or until a condition holds, and then compares gold, health, sounds,
 * texts and object counts. Tests that measure single hits first call standOff(), so that no death
 * or kill disturbs the numbers. The last tests feed in extreme values and run long fights to show
 * that the loop keeps going and does not grow.
 */
#include "battle/character.h"
#include "battle/stage_rewards.h"
#include "support/battle_test.h"
#include "ui/formats.h"

namespace torimel {
namespace {

class WavesTest : public BattleTest {
 protected:
  static float kills() { return data.againmission[1].mycount(); }

  // A wave that neither dies nor kills.
  void standOff() {
    // The health is set before awaitMonsters() so that the wave arrives with it. A million points
    // outlast the blows that these tests deal.
    data.stagemonsterhp1 = 1e6f;
    makeInvulnerable();
    strikeFor(0);
    awaitMonsters();
  }
};

TEST_F(WavesTest, EachKillPaysOnceAndTheFifthHealsAndOpensTheGate) {
  // A kill pays 100 * 2 = 200, so four kills make 800 and the whole wave 1000.
  data.stagegold = 100;
  data.mytotaladdgold = 2;
  awaitMonsters();
  EXPECT_EQ(monsters(), 5);
  // Starts the hero below full health: 60 or less after four kills shows that those did not heal,
  // and full health after the fifth shows that it did.
  data.playernowhp = 60;

  await([] { return monsters() == 1; });
  EXPECT_EQ(data.gold(), 800);
  EXPECT_TRUE(shows("골드 200 획득"));
  EXPECT_FALSE(spawner().canenterboss);
  EXPECT_LE(data.playernowhp(), 60);

  await([] { return monsters() == 0; });
  EXPECT_TRUE(spawner().canenterboss);
  EXPECT_EQ(data.playernowhp(), data.mytotalhp());
  // Long enough for the last gold notice to fade and for the world to start moving, so the old
  // text must be gone while the new total stays.
  wait(1.1f);
  EXPECT_TRUE(worldScrolls());
  EXPECT_EQ(data.gold(), 1000);
  EXPECT_EQ(kills(), 5);
  EXPECT_TRUE(shows("1000"));
  EXPECT_FALSE(shows("골드 200 획득"));
}

TEST_F(WavesTest, TheWorldScrollsOneTileToEachWaveAtAnySpeed) {
  // A tile takes 150 / speed frames: 150 at speed 1 and 30 at speed 5. At 900 the quotient is
  // below one, but the step still costs one frame.
  for (const auto& [speed, expected] : {std::pair{1.0f, 150}, {5.0f, 30}, {900.0f, 1}}) {
    awaitMonsters();
    data.mytotalmovespeed = speed;
    await(worldScrolls);
    // The count starts when scrolling starts, not when the wave dies, so the time spent killing
    // stays out of the measured distance.
    const auto from = scene().frame();
    awaitMonsters();
    EXPECT_NEAR(scene().frame() - from, expected, 1) << speed;
    EXPECT_EQ(monsters(), 5);
  }
}

TEST_F(WavesTest, MonstersThatTheWorldCarriesOffLeaveUnpaid) {
  standOff();
  // Forces the scroll while five living monsters still stand. Finding exactly five afterwards
  // means the old ones were removed, since leftovers would add to the new wave.
  data.backgroundmoveindex = kWorldScrolls;
  wait(3);
  EXPECT_EQ(monsters(), 5) << "the next wave alone";
  EXPECT_EQ(data.gold(), 0);
}

TEST_F(WavesTest, EverySwingAskedForThrowsAnOrb) {
  standOff();
  // The gap between swings shrinks in uneven steps and bottoms out at one frame, so 40 is no
  // faster than 8.5. With two sounds a swing, speed 1 gives 2 * 180 / 30 = 12 and speed 8.5 gives
  // 360.
  for (const auto& [speed, framesApart] :
       {std::pair{1.0f, 30}, {4.0f, 18}, {7.0f, 6}, {8.0f, 2}, {8.5f, 1}, {40.0f, 1}}) {
    data.mytotalattackspeed = speed;
    character().setattackspeed();
    wait(2);
    // The result is dropped on purpose: reading the sounds here keeps those of the two seconds
    // before out of the count below.
    sounds();
    frames(180);
    // One sound as the orb leaves, and one as it hits a single monster of the crowd.
    EXPECT_NEAR(timesPlayed("startmonsterhit"), 2 * 180 / framesApart, 3) << speed;
  }
}

TEST_F(WavesTest, AnOrbTakesItsElementsPowerAndTheCriticalFactor) {
  standOff();
  strikeFor(100);
  // Orb 7 draws on element 2, the remainder of 7 by five elements. A hit is then 100 * 3 = 300, or
  // 600 with the critical factor of 2.
  data.orb.myindex = 7;
  data.thrtjdpower[2] = 3;
  data.mytotalcridamage = 2;
  // A chance of -1 can never be met and a chance of 1 is always met, which takes the randomness
  // out of both cases.
  for (const auto& [chance, expected] : {std::pair{-1.0f, 300.0f}, {1.0f, 600.0f}}) {
    data.mytotalcriper = chance;
    const float before = hpOfMonsters();
    // Stops at the first change in the crowd's total health, so the difference is one orb on one
    // monster.
    await([&] { return hpOfMonsters() != before; });
    EXPECT_EQ(before - hpOfMonsters(), expected);
    EXPECT_TRUE(shows(changefloat(expected)));
  }
}

TEST_F(WavesTest, EachSkillStrikesWithItsOwnValuesAndThenGoesAway) {
  standOff();
  data.mytotalskilldamage = 2;
  wait(8);
  const int objects = Object::count();
  for (int n = 0; n < kSkills; ++n) {
    strikeFor(10);
    // The orb is of an element without power.
    data.orb.myindex = (n + 1) % kElements;
    for (int element = 0; element < kElements; ++element)
      data.thrtjdpower[element] = element == n % kElements ? 3 : 0;
    data.skill[n].level = 1;
    data.skill[n].per = 2;
    data.skill[n].power = static_cast<float>(n + 1);
    data.skill[n].hitcount = 4;
    // Base damage times the skill's power, the skill damage factor of 2 and the element's 3: for n
    // = 0 that is 10 * 1 * 2 * 3 = 60, and 240 over four hits.
    const float blow = 10.0f * (n + 1) * 2 * 3, before = spawner().monsterpositionlist[0]->hp();

    await([&] { return timesPlayed("startfireskill") > 0; });
    // Dropping the level right after the first cast prevents a second one, which would double the
    // damage counted below.
    data.skill[n].level = 0;
    wait(0.6f);
    EXPECT_GE(std::ranges::count(texts(), changefloat(blow)), 4) << n;
    wait(1);
    EXPECT_EQ(before - spawner().monsterpositionlist[0]->hp(), 4 * blow) << n;
  }
  // The pool of damage numbers has grown to twenty.
  EXPECT_LE(Object::count(), objects + 25);
}

TEST_F(WavesTest, OnlyTheHighestCertainSkillIsCast) {
  standOff();
  strikeFor(1);
  // Skill 9 belongs to element 4 and skill 3 to element 3, which keeps its power. Health that
  // stays unchanged therefore proves that skill 3 was not cast, although its chance is just as
  // certain.
  data.thrtjdpower[0] = 0;
  data.thrtjdpower[4] = 0;
  for (const int n : {3, 9}) {
    data.skill[n].level = 1;
    data.skill[n].per = 2;
  }
  const float before = hpOfMonsters();
  sounds();
  wait(5);
  // Ten casts in five seconds: one every half second.
  EXPECT_NEAR(timesPlayed("startfireskill"), 10, 1);
  EXPECT_EQ(hpOfMonsters(), before);
}

TEST_F(WavesTest, TheHeroDiesAndRevives) {
  data.mystage = 3;
  data.maxstage = 12;
  strikeFor(0);
  await([] { return data.playernowhp() < data.mytotalhp(); });
  // At stage 3 a blow takes 40 * 1.06^3, about 47.64. Several may have landed by now, so the loss
  // only has to be a whole number of blows.
  const float blows = (data.mytotalhp() - data.playernowhp()) / (40 * 1.06f * 1.06f * 1.06f);
  EXPECT_NEAR(blows, std::round(blows), 1e-3);

  await([] { return data.dieindex() == 1; });
  EXPECT_EQ(monsters(), 0);
  // The waits bracket two moments after death: the notice comes between 1.4 and 1.6 seconds, the
  // revival between 4.4 and 4.6.
  wait(1.4f);
  EXPECT_FALSE(shows("영웅이 쓰러졌습니다"));
  wait(0.2f);
  EXPECT_TRUE(shows("영웅이 쓰러졌습니다"));
  wait(2.8f);
  EXPECT_EQ(data.dieindex(), 1);
  wait(0.2f);
  EXPECT_EQ(data.dieindex(), 0);
  EXPECT_EQ(data.playernowhp(), data.mytotalhp());
  EXPECT_TRUE(shows("속삭이는 숲- 3"));
  EXPECT_FALSE(shows("영웅이 쓰러졌습니다"));
  EXPECT_EQ(data.gold(), 0);
  awaitMonsters();
}

TEST_F(WavesTest, TheFightGoesOnBehindAPanelWithoutNumbers) {
  strikeFor(777);
  data.mytotalattackspeed = 1;
  const auto killsInAMinute = [&] {
    const float before = kills();
    wait(60);
    return kills() - before;
  };
  const float inTheOpen = killsInAMinute();
  openMenu("showoptionpanel");
  EXPECT_NEAR(killsInAMinute(), inTheOpen, 5);

  // Waiting for a kill behind the panel makes sure that blows have landed before it closes. If
  // numbers were made there, 777 would still be on screen.
  const float before = kills();
  await([&] { return kills() > before; });
  back();
  EXPECT_FALSE(shows("777"));
  await([&] { return shows("777"); });
}

TEST_F(WavesTest, ThePowerSavingScreenTalliesExactlyWhatDrops) {
  data.mystage = 65;
  data.rankaddsoulstone = 0.05f;
  data.mytotalmovespeed = 50;
  data.mytotalattackspeed = 8;
  strikeFor(1e30f);
  const auto items = [](int first, int last) {
    int count = 0;
    for (const auto& kind : data.equipment) {
      for (int n = first; n <= last; ++n) count += kind.item[n].count();
    }
    return count;
  };
  const int itemsBefore = items(0, 4);
  int told = 0;
  // Counts drops independently of the tally, so that the tally and the inventory can both be
  // checked against it.
  spawner().equipmentDropped = [&](EquipmentKind) { ++told; };
  openMenu("enterwjfwjsmode");
  const float goldBefore = data.gold();
  await([&] { return told >= 3 && data.treasurekey() > 0; }, 900);

  // The tally and the purse are floats that add up separately from different starting values, so
  // the allowed gap grows with the amount of gold.
  EXPECT_NEAR(data.wjfwjsmodegettotalgold(), data.gold() - goldBefore, data.gold() * 1e-4);
  EXPECT_EQ(data.wjfwjsahemgettotalupgradestone(), data.upgradestone());
  EXPECT_GT(data.upgradestone(), 0);
  // At stage 65 stones come in lots of 5 * (65 + 1) = 330, so any sum of drops divides evenly.
  EXPECT_EQ(std::fmod(data.upgradestone(), 5 * 66), 0);
  EXPECT_EQ(data.wjfwjsmodegettotaltreasurekey(), data.treasurekey());
  EXPECT_EQ(data.wjfwjsmodegettotalsoulstone(), data.soulstone());
  EXPECT_EQ(data.wjfwjsmodegettotaleq(), told);
  EXPECT_EQ(items(0, 4) - itemsBefore, told);
  // The daily count stops at 100 however many monsters fall.
  EXPECT_EQ(data.dailymission[1].mycount(), 100);

  back();
  // Once the screen is closed the tally must stand still, although the fight below goes on
  // earning.
  const float tally = data.wjfwjsmodegettotalgold();
  data.mystage = 300;
  strikeFor(INFINITY);
  data.stagemonsterhp2 = 1;
  await([&] { return items(10, 14) > 0; }, 1800);
  EXPECT_EQ(data.wjfwjsmodegettotalgold(), tally);
  for (const auto& kind : data.equipment) {
    // A drop raises the item's count but leaves its index at 0.
    for (int n = 10; n <= 14; ++n) EXPECT_EQ(kind.item[n].index(), 0);
  }
}

TEST(StageRewards, TheDropChanceRisesThroughEachCycle) {
  // The chance grows by 0.0005 every ten stages: stage 69 is in the seventh step, 0.002 + 6 *
  // 0.0005 = 0.005. Stage 70 starts the next cycle at 0.002 again.
  for (const auto& [stage, chance] : {std::pair{0, 0.002f}, {10, 0.0025f}, {69, 0.005f}, {70, 0.002f}})
    EXPECT_FLOAT_EQ(equipmentDropChance(stage), chance) << stage;
}

TEST_F(WavesTest, OddSavedValuesBreakNothing) {
  for (const int stage : {-7, 500, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    for (const float number : {INFINITY, NAN, -1.0f}) {
      data.mystage = stage;
      data.maxstage = stage;
      data.orb.myindex = stage;
      data.skill[9].level = 1;
      data.skill[9].per = 1;
      data.skill[9].hitcount = stage;
      data.mytotaldamage = number;
      data.mytotalhp = number;
      data.mytotalattackspeed = number;
      data.mytotalmovespeed = number;
      character().restartForNewOrb();
      wait(6);
      tap("EnterController.showmovepanel");
      back();
    }
  }
  // Only these values are put back here; the orb index and the attack speed are not. A kill must
  // still follow, which shows that no NaN or infinity has stuck in the running fight.
  data.mystage = 0;
  data.skill[9].level = 0;
  data.mytotalhp = 100;
  data.mytotalmovespeed = 1;
  strikeFor(100);
  character().revive();
  const float before = kills();
  await([&] { return kills() > before; });
}

TEST_F(WavesTest, ALongFightLeavesNothingBehind) {
  data.mytotalattackspeed = 8.5f;
  for (auto& skill : data.skill) {
    skill.level = 1;
    skill.per = 0.05f;
  }
  const auto objectsBetweenWaves = [&] {
    // Both counts are taken with a full wave present, so the five monsters weigh equally in each
    // and only lasting growth shows.
    await([] { return monsters() == 5; });
    return Object::count();
  };
  wait(300);
  const int early = objectsBetweenWaves();
  wait(600);
  // A pool may still meet a new busiest moment.
  EXPECT_LE(objectsBetweenWaves(), early + 60);
  EXPECT_LT(scene().routineCount(), 40);
}

}  // namespace
}  // namespace torimel
