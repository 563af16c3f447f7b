/*
 * Shows the skills as a list with one detail view, and upgrades or sells the copies of a skill.
 * showskillinfo is more than a display: it stores the effect flags, has the powers recomputed and
 * remembers the open skill, which sell later acts on. Upgrading and selling change the saved skill
 * first, then refresh the detail view and the list entry.
 */
#include "growth/skill_panel.h"

#include "growth/skill_power.h"
#include "platform/markup.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// The panel, like the battle, takes skill 0 to be at level 0 until its first upgrade.
int levelOf(const SkillKeys& skill) { return skill.level.stored(); }

// The copies that the next level takes.
std::int64_t costOf(const SkillKeys& skill) { return 2LL * std::max(0, levelOf(skill)) + 1; }

// The cost grows by 2 a level: level 0 takes 1 copy, level 4 takes 9. A negative stored level is
// priced as level 0.
bool canUpgrade(const SkillKeys& skill) { return skill.count() >= costOf(skill); }

std::string copiesText(const SkillKeys& skill) {
  return fmt::format("{} / {}", skill.count(), costOf(skill));
}

std::string effectText(const std::string& effect, bool unlocked) {
  return unlocked ? colored(effect, rgb(0x00ff00)) : effect;
}

}  // namespace

// The list is redrawn on a hub change, but the detail view is not.
void skillpanel::onCreate() {
  hub().follow(*this, [this] { changeuiall(); });
}

void skillpanel::onEnable() {
  changeuiall();
  hud().changemoneyinskillpanel();
  showskillinfo(0);
}

void skillpanel::changeuiall() const {
  for (int n = 0; n < kSkills; ++n) changeuiindex(n);
}

// Draws the list entry alone. The lock depends on the saved index, not on the count, so a skill
// whose copies are all sold stays unlocked.
void skillpanel::changeuiindex(int n) const {
  const SkillKeys& skill = data.skill[n];
  const Entry& entry = entries[n];
  entry.taplockpanel->show(skill.index() == 0);
  entry.tapskilllevel->set(fmt::format("{} (Lv. {})", entry.name, levelOf(skill)));
  entry.tapskillcount.set(static_cast<float>(skill.count()), static_cast<float>(costOf(skill)),
                          copiesText(skill));
  entry.tapcanupgradeicon->show(canUpgrade(skill));
  entry.canupgrade->show(canUpgrade(skill));
}

void skillpanel::showskillinfo(int n) const {
  SkillKeys& skill = data.skill[n];
  const Entry& entry = entries[n];
  const int level = levelOf(skill), grade = gradeOfSkill(n);
  // The flags are derived from the level on each showing, so they must be set before setskillpower
  // and before the texts below read power, hit count and chance.
  skill.effect1index = level >= kMoreHitsLevel;
  skill.effect2index = level >= kDoublePowerLevel;
  setskillpower();
  // sell has no argument and takes its skill from here.
  data.skillinfopanelindex = n;

  boxskillimg->picture = boxskillcostimg->picture = entry.picture;
  boxskillboximg->picture = hud().randomstatboxlist[grade];
  infoname->set(fmt::format("{}(Lv. {})", entry.name, level));
  infograde->set(hud().randomstatgradelist[grade]);
  infothrtjd->set(hud().orbthrtjdlist[n % kElements]);
  infoskillinfo->set(entry.info);
  infoskillpower->set(changeper(skill.power()));
  infoskillhitcount->set(fmt::format("{} 회", skill.hitcount()));
  infoskillper->set(changeper(skill.per()));
  infolv10effect->set(effectText(entry.lv10effect, skill.effect1index() != 0));
  infolv20effect->set(effectText(entry.lv20effect, skill.effect2index() != 0));
  // The price of all copies together, the same sum that sell pays out.
  infosellcost->set(changefloat(entry.sellcost * static_cast<float>(skill.count())));
  infoskillcount->set(copiesText(skill));
  cansell->show(skill.count() > 0);
  for (int other = 0; other < kSkills; ++other) entries[other].selected->show(other == n);
  onDetails(n);
}

void skillpanel::upgrade(int n) const {
  SkillKeys& skill = data.skill[n];
  if (canUpgrade(skill)) {
    sound.startupgradesuc();
    // Copies are taken before the level rises, because costOf depends on the level. At level 4
    // with 12 copies, 9 go and 3 remain; after the rise the next cost is 11.
    skill.count -= static_cast<int>(costOf(skill));
    // Counts on from levelOf, so the first upgrade of skill 0 leads to level 1.
    skill.level = levelOf(skill) + 1;
    showskillinfo(n);
    bump({entries[n].tapskilllevel, infoskillpower, infoskillper});
  } else {
    noskill();
  }
  // Runs after a refusal too, which brings the upgrade button back in line with the count.
  changeuiindex(n);
}

void skillpanel::noskill() const { refuse("스킬 강화에 필요한 '스킬'이 부족합니다"); }

void skillpanel::sell() const {
  const int n = data.skillinfopanelindex();
  // The index comes from saved data, so its range is tested before it reaches an array. Without
  // copies there is nothing to sell and no sound.
  if (n < 0 || n >= kSkills || data.skill[n].count() <= 0) return;
  sound.startsell();
  // Pays for the full count, so it must come before the count is cleared.
  data.upgradestone += entries[n].sellcost * static_cast<float>(data.skill[n].count());
  data.skill[n].count = 0;
  showskillinfo(n);
  hud().changemoneyinskillpanel();
  changeuiindex(n);
}

}  // namespace torimel
