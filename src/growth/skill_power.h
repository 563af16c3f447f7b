// A skill's grade, and what its level is worth in battle.
#pragma once

#include "store/growth_keys.h"

namespace torimel {

inline constexpr int kSkillsPerGrade = kSkills / kGrades;
constexpr int gradeOfSkill(int skill) { return skill / kSkillsPerGrade; }

// The levels from which a skill strikes more often, and twice as hard.
inline constexpr int kMoreHitsLevel = 10, kDoublePowerLevel = 20;

// The hits that `skill` gains at kMoreHitsLevel.
int extraHits(int skill);

// Stores the power, cast chance and number of hits of all ten skills, which is where the battle reads them.
void setskillpower();

}  // namespace torimel
