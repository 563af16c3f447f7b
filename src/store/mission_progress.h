// What the rest of the game reports to the missions and the kill pass.
#pragma once

namespace torimel {

inline constexpr float kDailyKillGoal = 100;

void countPlayTime(float seconds);
void countStageKill();
void countDraw(float cards);
void countEquipmentUpgrade();
void countDungeonEntry(bool dragonNest);
void countAccessoryTry();

}  // namespace torimel
