/*
 * Plays the skill draw through its buttons, and through drawMany() for the odds, then reads
 * copies, levels and diamonds back from the shared `data`. The skill draw's own level opens the
 * rewards, while the odds follow the equipment draw's level, so tests set skillboxlevel and
 * eqboxlevel separately.
 */
#include "growth/skill_draw.h"

#include "content/draw_odds.h"
#include "support/draw_test.h"

namespace torimel {
namespace {

using SkillDraw = DrawTest;

int skillCopies() { return total<int>(data.skill, &SkillKeys::count); }

TEST_F(SkillDraw, PaysCountsAndRepeatsUntilTheDiamondsRunOut) {
  data.questindex = 4;
  // The draw of three takes the count from 99 to 102: 100 of them fill the level, and the 2 left
  // over start the next.
  data.skillboxmycount = 99;
  openDraw(1, 11999);
  tap("skillrandomboxpanel.box(0)");
  tap("skillrandomboxpanel.exiteqrandomboxpanel");
  EXPECT_EQ(skillCopies(), 3);
  EXPECT_EQ(data.questcount(), 1);
  EXPECT_THAT(texts(), IsSupersetOf({"스킬뽑기 Lv. 2", "( 2 / 200 )"}));
  // The bar tells what the text does, not how many of all the levels are behind.
  for (const DrawLevelView& view : rules<skillrandomboxpanel>().levelViews)
    EXPECT_FLOAT_EQ(view.progress.slider->value(), 0.01f);

  tap("skillrandomboxpanel.box(1)");
  frames(16);
  tap("skillrandomboxpanel.boxagain");
  reenter();
  // The draw of three costs 1000 and the two draws of 15 take 10000 more, which leaves 999, one
  // short of the cheapest draw.
  EXPECT_EQ(data.diamond(), 999);
  EXPECT_EQ(skillCopies(), 33);
  EXPECT_EQ(data.againmission[2].mycount(), 33);
  for (const SkillKeys& skill : data.skill) EXPECT_TRUE(skill.count() == 0 || skill.index.stored() == 1);

  openDraw(1, 999);
  EXPECT_FALSE(offers("skillrandomboxpanel.box(0)"));
  tap("skillrandomboxpanel.nodia");
  EXPECT_TRUE(shows("스킬뽑기에 필요한 '다이아'가 부족합니다"));
}

TEST_F(SkillDraw, EachLevelUnlocksTheTwoSkillsOfTheNextGrade) {
  openDraw(1, 0);
  for (int level = 1; level <= kTopDrawLevel; ++level) {
    const auto claim = [](int reward) { return nth("skillrandomboxpanel.getreward", reward); };
    EXPECT_FALSE(offers(claim(2 * level - 2)));
    data.skillboxlevel = level;
    tap("EnterController.enterrandomboxsubpanel(1)");
    // Rewards pay the skills two places further on: level 3 opens rewards 4 and 5, for skills 6
    // and 7. Skills 0 and 1 have none.
    for (const int reward : {2 * level - 2, 2 * level - 1}) {
      tap(claim(reward));
      EXPECT_FALSE(offers(claim(reward)));
      EXPECT_EQ(data.skill[reward + 2].count(), 5);
      EXPECT_EQ(data.skill[reward + 2].index(), 1);
    }
  }
  EXPECT_THAT(texts(), IsSupersetOf({"스킬뽑기 Lv. Max", "( 총 스킬뽑기 횟수 : 1500 )"}));
  EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(SkillDraw, RollsAtTheOddsOfTheEquipmentDrawsLevel) {
  constexpr int kDraws = 1500;
  data.eqboxlevel = 2;
  openDraw(1, 0);
  drawMany(rules<skillrandomboxpanel>(), 1, kDraws);
  EXPECT_EQ(data.skillboxlevel(), kTopDrawLevel);
  for (int n = 0; n < kSkills; ++n) {
    SCOPED_TRACE(n);
    // The row of odds stays at 2 although the skill draw climbs to its top level meanwhile. Two
    // neighbours share a grade, so each expects half of its odds.
    expectShare(data.skill[n].count(), kDraws * 15, kGradeOdds[2][n / 2] / 2);
  }
}

TEST_F(SkillDraw, OddSavedLevelsBreakNothing) {
  for (const int level : {-7, 2'000'000'000}) {
    data.eqboxlevel = level;
    data.skillboxlevel = level;
    data.skillboxmycount = NAN;
    // Copies from the first pass remain in the second, so the gain is compared and not the sum.
    const int before = skillCopies();
    openDraw(1, 1000);
    tap("skillrandomboxpanel.box(0)");
    EXPECT_EQ(skillCopies(), before + 3);
    back();
  }
}

}  // namespace
}  // namespace torimel
