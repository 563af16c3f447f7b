/*
 * Puts waves and bosses on the field and clears them off again. Both kinds of fight reset the
 * count and then go through spawn, which counts each monster and closes the boss gate, so the
 * count ends at 5 for a wave and 1 for a boss.
 */
#include "battle/spawner.h"

#include "battle/boss_gate.h"
#include "battle/field.h"
#include "battle/pools.h"
#include "platform/random.h"

namespace torimel {

void StageMonsterSpwan::spwanmonster() {
  stagemonstercount = 0;
  for (const float across : {0.35f, 0.45f, 0.55f, 0.65f, 0.75f})
    spawn(MonsterPool::Instance().stagemonster.take(), spawnPoint(across));
}

void StageMonsterSpwan::spwanboss() {
  bossGate().showPhase(BossGate::Phase::Fight);
  stagemonstercount = 0;
  spawn(MonsterPool::Instance().stagemonster.take(), spawnPoint(0.6f));
}

void StageMonsterSpwan::clearField() {
  releaseAll(object());
  releaseAll(*SliderPool::Instance().hpslidercanvas);
  monsterpositionlist.clear();
}

void StageMonsterSpwan::spawn(BattleMonster& monster, Vec2 point) {
  ++stagemonstercount;
  canenterboss = false;
  monster.object().position = point;
  monster.object().show();
  effects().spwaneffect.take().showAt(point, data.bossindex() != 0 ? 2 : 1);
}

Vec2 StageMonsterSpwan::spawnPoint(float across, float height) {
  // The share is taken of data.width before scaling: 0.6 is the boss's place, between the wave's
  // third and fourth monsters.
  return Vec2{data.width * across, height} * screenFactor();
}

Vec2 StageMonsterSpwan::spawnPoint(float across) {
  return spawnPoint(across, rulesRandom.between(-3.5f, -2));
}

}  // namespace torimel
