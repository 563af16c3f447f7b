/*
 * Supplies the skill-specific parts of a draw box: the offers, the room check, the roll, the
 * reward and the progress text. Drawn skills and rewards both end in grantSkill, which stores the
 * copies directly. roll assumes that the room was checked beforehand, since it adds copies without
 * testing a limit.
 */
#include "growth/skill_draw.h"

#include "platform/random.h"
#include "store/stock.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

// Setting index to 1 takes the lock off the skill in the skill panel. Doing so again for a skill
// already owned changes nothing.
void grantSkill(int skill, int copies) {
  data.skill[skill].count += copies;
  data.skill[skill].index = 1;
}

}  // namespace

skillrandomboxpanel::skillrandomboxpanel()
    : DrawBox({.name = "스킬뽑기",
               .offers = {{1000, 3, 3}, {5000, 15, 15}},
               .quest = QuestStep::DrawSkill,
               .cardsToTopLevel = 1500,
               .level = data.skillboxlevel,
               .mycount = data.skillboxmycount,
               .goalcount = data.skillboxgoalcount,
               .againindex = data.skillagainindex,
               .rewardindex = data.skillboxrewardindex}) {}

void skillrandomboxpanel::nodia() const { refuse("스킬뽑기에 필요한 '다이아'가 부족합니다"); }

void skillrandomboxpanel::showperpanel() {
  sound.starttouch();
  perpanel->show();
}

// The whole draw could land on a single skill, so every skill must have room for as many copies as
// there are cards. One nearly full skill is enough to refuse the draw.
bool skillrandomboxpanel::roomFor(int index) const {
  const int cards = terms.offers[index].cards;
  return std::ranges::all_of(data.skill,
                             [&](SkillKeys& skill) { return Stock(skill.count).fits(1, cards) == cards; });
}

std::vector<Card> skillrandomboxpanel::roll(int index) {
  std::vector<Card> drawn;
  for (int i = 0; i < terms.offers[index].cards; ++i) {
    const int grade = rollGrade();
    // Skills are numbered grade by grade, so the grade picks the block and the second roll picks a
    // skill within it, with equal chances.
    const int skill = grade * kSkillsPerGrade + rulesRandom.below(kSkillsPerGrade);
    grantSkill(skill, 1);
    drawn.push_back({.picture = skillimg[skill],
                     .grade = grade,
                     .corner = hud().randomstatgradelist[grade],
                     .caption = skillnamelist[skill]});
  }
  return drawn;
}

// skillOfReward skips the lowest grade: reward 0 is the first skill of grade 1.
void skillrandomboxpanel::grantReward(int index) { grantSkill(skillOfReward(index), kRewardCopies); }

void skillrandomboxpanel::showProgress(const BarView& bar) const {
  bar.set(levelShare(), 1, fmt::format("( {} )", countText()));
}

}  // namespace torimel
