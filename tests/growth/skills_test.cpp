/*
 * Checks how a skill's level and copies become power, chance and hits, and when the skill can be
 * upgraded, sold or cast. Tests write into the shared `data`, open the panel and tap; reenter()
 * then shows what a new start keeps or works out again. The panel's details belong to one skill at
 * a time, held in skillinfopanelindex, and a sale acts on that skill.
 */
#include "content/skills.h"
#include "growth/skill_panel.h"
#include "support/game_test.h"

namespace torimel {
namespace {

class Skills : public GameTest {
 protected:
  void open() { openMenu("showskillpanel"); }
  static std::string upgrade(int n) { return nth("skillpanel.upgrade", n); }
  static std::string details(int n) { return nth("skillpanel.showskillinfo", n); }
};

TEST_F(Skills, AFreshGameShowsEverySkillAtLevelZeroButCountsTheFirstAsLevelOne) {
  open();
  // These are the values of level 1: at level 5 the skill has 75% and 3.5%, and a level adds 5 and
  // 0.1 points.
  EXPECT_THAT(texts(), IsSupersetOf<std::vector<std::string>>(
                           {skillName(0) + " (Lv. 0)", skillName(0) + "(Lv. 0)", "55%", "3.1%", "2 회"}));
  EXPECT_FALSE(offers("skillpanel.sell"));
  EXPECT_THAT(problems(), IsEmpty());

  // A locked skill can still be looked at.
  tap(details(1));
  // Unlike the first skill, this one is shown at its true level 0: 70% is its 105% at level 5 less
  // five steps of 7.
  EXPECT_THAT(texts(), IsSupersetOf({"70%", "3%", "초급", "물"}));
  EXPECT_EQ(data.skillinfopanelindex(), 1);

  tap("skillpanel.noskill");
  EXPECT_TRUE(shows("스킬 강화에 필요한 '스킬'이 부족합니다"));
  back();
  open();
  EXPECT_EQ(data.skillinfopanelindex(), 0);
}

TEST_F(Skills, TheStartWorksOutEverySkillFromItsLevel) {
  constexpr float kPower[] = {0.75f, 1.05f, 1.5f, 1.95f, 2.4f, 3, 3.75f, 4.8f, 6, 7.5f};
  constexpr float kChance[] = {0.035f, 0.03f, 0.025f, 0.02f, 0.015f};
  for (SkillKeys& skill : data.skill) skill.level = 5;
  reenter();
  for (int n = 0; n < kSkills; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(data.skill[n].power(), kPower[n]);
    EXPECT_FLOAT_EQ(data.skill[n].per(), kChance[n / 2]);
    EXPECT_EQ(data.skill[n].hitcount(), 2 + n / 2);
  }
}

TEST_F(Skills, LevelsTenAndTwentyBringTheirEffectsAndLast) {
  struct Case {
    int skill, from, cost, hits;
    float power;
  };
  // An upgrade from level L costs 2L + 1 copies, and a level adds a tenth of the base power. Skill
  // 5 has base 2, so level 20 makes 2 x 3 = 6, which that level's effect doubles to 12. Level 10
  // adds one hit to skill 5 and two to skills 8 and 9; skill 9 at level 41 still has both effects.
  constexpr Case kCases[] = {{0, 0, 1, 2, 0.55f},   {1, 8, 17, 2, 1.33f}, {2, 9, 19, 4, 2},  {8, 9, 19, 8, 8},
                             {3, 18, 37, 4, 3.77f}, {5, 19, 39, 5, 12},   {9, 40, 81, 8, 51}};
  for (const Case& c : kCases) {
    if (c.from > 0) data.skill[c.skill].level = c.from;
    // The two spare copies never pay for another level, which costs at least 3, so the button must
    // go after one tap.
    data.skill[c.skill].count = c.cost + 2;
  }
  open();
  for (const Case& c : kCases) {
    tap(upgrade(c.skill));
    EXPECT_FALSE(offers(upgrade(c.skill)));
  }
  reenter();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.skill);
    const SkillKeys& skill = data.skill[c.skill];
    EXPECT_EQ(skill.level.stored(), c.from + 1);
    EXPECT_EQ(skill.count(), 2);
    EXPECT_EQ(skill.hitcount(), c.hits);
    EXPECT_FLOAT_EQ(skill.power(), c.power);
  }
}

TEST_F(Skills, TheHeroCastsASkillOnlyOnceItHasALevel) {
  const auto casts = [this] { return timesPlayed("startfireskill") > 0; };
  data.skill[0].index = 1;
  data.skill[0].count = 1;
  // A chance of 1 leaves the missing level as the reason for no cast. Level 1 normally gives only
  // 3.1%, hence the much longer second wait.
  data.skill[0].per = 1;
  EXPECT_FALSE(waitUntil(casts, 15));
  open();
  tap(upgrade(0));
  back();
  EXPECT_TRUE(waitUntil(casts, 900));
}

TEST_F(Skills, ASalePaysForEveryCopyAndKeepsTheSkill) {
  SkillKeys& skill = data.skill[6];
  skill.index = 1;
  skill.level = 3;
  skill.count = 7;
  data.skill[0].count = 4;
  open();
  tap(details(6));
  // Called directly, so that no drop of the fight comes between the two readings.
  const float before = data.upgradestone();
  skillpanel::Instance().sell();
  EXPECT_EQ(data.upgradestone(), before + 7 * skillSellCost(6));
  EXPECT_EQ(skill.count(), 0);
  EXPECT_EQ(skill.level(), 3);
  EXPECT_EQ(skill.index(), 1);
  EXPECT_FALSE(offers("skillpanel.sell"));
  EXPECT_FALSE(offers(upgrade(6)));

  tap(details(0));
  // Selling skill 6 must leave these four copies alone, as a sale touches only the skill whose
  // details are open.
  EXPECT_EQ(data.skill[0].count(), 4);
  tap("skillpanel.sell");
  EXPECT_EQ(data.skill[0].count(), 0);
}

TEST_F(Skills, StaleButtonsAndOddValuesGiveNothing) {
  data.skill[2].count = 1;
  // By the cost rule a level of -5 would cost -9 copies, which even an empty stock covers; at the
  // largest int, 2L + 1 no longer fits.
  data.skill[3].level = -5;
  data.skill[4].level = std::numeric_limits<int>::max();
  data.skill[4].count = std::numeric_limits<int>::max();
  open();
  EXPECT_FALSE(offers(upgrade(3)));
  EXPECT_FALSE(offers(upgrade(4)));

  tap(details(2));
  data.skillinfopanelindex = 77;
  tap("skillpanel.sell");
  EXPECT_EQ(data.skill[2].count(), 1);
  // The copy goes while the panel is open, so the tap itself has to check the stock again.
  data.skill[2].count = 0;
  tap(upgrade(2));
  EXPECT_EQ(data.skill[2].level(), 0);
  EXPECT_EQ(data.skill[2].count(), 0);
}

}  // namespace
}  // namespace torimel
