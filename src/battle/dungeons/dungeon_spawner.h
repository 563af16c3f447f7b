// Brings the dungeons' monsters onto the field, where the stage's spawner owns them. Those of the basement
// come from a pool; every other is made for one life.
#pragma once

#include "battle/battle_monster.h"
#include "battle/dungeons/dungeon.h"

namespace torimel {

class DungeonSpawner final {
 public:
  // The figures of each dungeon: the sanctuary's by element, the dragons by level, the raid's by boss.
  ByDungeon<std::vector<std::string>> deongeonmonsterlist;

  DungeonSpawner();

  void spwandeongeonmonster(Dungeon dungeon);
  // Frees the monsters and HP bars that a crowded run has left in the pools.
  void shrinkPools();

 private:
  BattleMonster& makeMonster(Dungeon dungeon) const;

  Pool<BattleMonster> deongeon0monster_;
};

}  // namespace torimel
