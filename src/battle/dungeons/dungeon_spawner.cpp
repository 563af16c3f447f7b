/*
 * Chooses, builds and places the monsters of a dungeon run. A spawn first advances the round where
 * the dungeon counts rounds, then gets the monster, from the pool for the basement and newly made
 * otherwise, and hands it to the stage's spawner with a position. The pool's make function leads
 * back to makeMonster(), so both ways read the same figures.
 */
#include "battle/dungeons/dungeon_spawner.h"

#include "battle/dungeons/dungeon_monsters.h"
#include "battle/pools.h"
#include "battle/spawner.h"
#include "platform/random.h"

namespace torimel {

DungeonSpawner::DungeonSpawner() {
  // The lambda keeps this object's address, so the spawner must stay where it was constructed.
  deongeon0monster_.make = [this]() -> BattleMonster& { return makeMonster(Dungeon::Basement); };
}

void DungeonSpawner::spwandeongeonmonster(Dungeon dungeon) {
  // A monster takes its strength from the round that its own arrival begins.
  if (dungeon == Dungeon::Sanctuary) data.deongeon1round += 1;
  if (dungeon == Dungeon::SlimeLand) data.deongeon2round += 1;
  BattleMonster& monster = dungeon == Dungeon::Basement ? deongeon0monster_.take() : makeMonster(dungeon);
  spawner().spawn(monster, hasOneBoss(dungeon)
                               ? StageMonsterSpwan::spawnPoint(0.6f, -3)
                               : StageMonsterSpwan::spawnPoint(rulesRandom.between(0.5f, 0.75f)));
}

void DungeonSpawner::shrinkPools() {
  deongeon0monster_.Initialize(0);
  SliderPool::Instance().stagesld.Initialize(0);
}

BattleMonster& DungeonSpawner::makeMonster(Dungeon dungeon) const {
  const auto& figures = deongeonmonsterlist[numberOf(dungeon)];
  if (dungeon == Dungeon::DragonNest) return spawner().makeMonster<deongeon3monster>(figures[dragonLevel()]);
  if (dungeon == Dungeon::Raid) return spawner().makeMonster<deongeon5monster>(figures[raidBoss()]);
  // The dragon's nest and the raid have returned by now; the rest pick at random, from a list that
  // must not be empty.
  const int pick = rulesRandom.below(static_cast<int>(figures.size()));
  if (dungeon == Dungeon::Sanctuary) return spawner().makeMonster<deongeon1monster>(figures[pick], pick);
  if (dungeon == Dungeon::SlimeLand) return spawner().makeMonster<deongeon2monster>(figures[pick]);
  return spawner().makeMonster<FloorMonster>(figures[pick], floorsOf(dungeon));
}

}  // namespace torimel
