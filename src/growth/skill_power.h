// What a skill's level is worth in battle.
#pragma once

namespace torimel {

// The levels from which a skill strikes more often, and twice as hard.
inline constexpr int kMoreHitsLevel = 10, kDoublePowerLevel = 20;

// The hits that `skill` gains at kMoreHitsLevel.
int extraHits(int skill);

// Stores the power, cast chance and number of hits of all ten skills, which is where the battle reads them.
void setskillpower();

}  // namespace torimel
