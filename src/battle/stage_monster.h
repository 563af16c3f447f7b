// A monster of the stage: one of a wave, or the boss.
#pragma once

#include "battle/battle_monster.h"

namespace torimel {

class StageMonster final : public BattleMonster {
 public:
  using BattleMonster::BattleMonster;

 private:
  Traits setUp() override;
  float nextBlow() override;
  void onDeath() override;

  bool boss_ = false;
  int attackcount = 1;
};

// The HP of the boss that guards `stage`.
float stageBossHp(int stage);

}  // namespace torimel
