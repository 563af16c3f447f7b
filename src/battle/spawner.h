// The spawner places every monster and keeps the book of who is alive. Its object owns them all.
#pragma once

#include "battle/battle_monster.h"
#include "platform/singleton.h"
#include "store/gear_keys.h"

namespace torimel {

class StageMonsterSpwan final : public Singleton<StageMonsterSpwan> {
 public:
  // The count of a field that was cleared from outside: no wave ends and none begins until the fight
  // restarts.
  static constexpr int kNoWave = 10;

  // The living monsters, oldest first.
  std::vector<Ref<BattleMonster>> monsterpositionlist;
  int stagemonstercount = 0;
  bool canenterboss = true;
  // Runs after a monster has dropped an item of that kind.
  std::function<void(EquipmentKind)> equipmentDropped;

  void spwanmonster();
  void spwanboss();
  // Takes every monster and HP bar off the field, unpaid. The count is the caller's to set.
  void clearField();

  // A new monster that is not yet on the field.
  template <class Kind, class... Args>
  Kind& makeMonster(Args&&... args) {
    return object().addHiddenChild().add<Kind>(std::forward<Args>(args)...);
  }
  // Brings a monster onto the field in a puff, counts it and closes the boss gate.
  void spawn(BattleMonster& monster, Vec2 point);
  // The point so far across the right half of the view, at the given height or a random one on the path.
  static Vec2 spawnPoint(float across, float height);
  static Vec2 spawnPoint(float across);
};

inline StageMonsterSpwan& spawner() { return StageMonsterSpwan::Instance(); }

}  // namespace torimel
