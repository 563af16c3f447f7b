// What the rest of the game reports to the missions and the kill pass.
#pragma once

namespace torimel {

void countPlayTime(float seconds);
void countStageKill();
void countDraw(float cards);
void countEquipmentUpgrade();
void countDungeonEntry(int dungeon);
void countAccessoryTry();

}  // namespace torimel
