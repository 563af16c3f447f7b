/*
 * setskillpower recomputes the battle values from saved levels, effect flags and a constant table,
 * starting afresh rather than adding to the old values, so it must run again once a level or flag
 * changes.
 */
#include "growth/skill_power.h"

#include "store/data_controller.h"

namespace torimel {
namespace {

constexpr float kChancePerLevel = 0.001f;

struct SkillStats {
  float powerPerLevel, power, chance;
  int hits, extraHits;
};
constexpr SkillStats kStats[kSkills] = {{0.05f, 0.5f, 0.03f, 2, 1},  {0.07f, 0.7f, 0.03f, 2, 1},
                                        {0.1f, 1, 0.025f, 3, 1},     {0.13f, 1.3f, 0.025f, 3, 1},
                                        {0.16f, 1.6f, 0.02f, 4, 1},  {0.2f, 2, 0.02f, 4, 1},
                                        {0.25f, 2.5f, 0.015f, 5, 1}, {0.32f, 3.2f, 0.015f, 5, 1},
                                        {0.4f, 4, 0.01f, 6, 2},      {0.5f, 5, 0.01f, 6, 2}};

}  // namespace

int extraHits(int skill) { return kStats[skill].extraHits; }

void setskillpower() {
  for (int n = 0; n < kSkills; ++n) {
    SkillKeys& skill = data.skill[n];
    const SkillStats& stats = kStats[n];
    const auto level = static_cast<float>(skill.level());
    // The doubling covers the base power too: skill 0 at level 20 has 0.05 * 20 + 0.5 = 1.5, or
    // 3.0 with effect2index set.
    skill.power = (stats.powerPerLevel * level + stats.power) * (skill.effect2index() != 0 ? 2.0f : 1.0f);
    skill.per = kChancePerLevel * level + stats.chance;
    skill.hitcount = stats.hits + (skill.effect1index() != 0 ? stats.extraHits : 0);
  }
}

}  // namespace torimel
