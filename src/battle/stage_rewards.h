// What the monsters of the stage pay.
#pragma once

namespace torimel {

// Gold, the drops that luck brings, and the missions' counts.
void payWaveKill();
// Gold, stones and keys, and the next stage.
void payBossKill();

// The chance that a wave monster of `stage` drops a piece of equipment.
float equipmentDropChance(int stage);
// The grade of what it drops.
int equipmentDropGrade(int stage);

}  // namespace torimel
