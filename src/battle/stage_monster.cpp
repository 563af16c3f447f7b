#include "battle/stage_monster.h"

#include "battle/character.h"
#include "battle/field.h"
#include "battle/pools.h"
#include "battle/spawner.h"
#include "battle/stage_rewards.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// The boss winds up slowly, which gives a new hero the time to beat it even on the narrowest screen.
constexpr float kBossTempo = 0.33f;

// Each stage adds `step`, beginning with one step at stage 0.
float byStage(int stage, float step) { return static_cast<float>(stage) * step + step; }

}  // namespace

BattleMonster::Traits StageMonster::setUp() {
  boss_ = data.bossindex() != 0;
  attackcount = 1;
  const float hp = data.mystage() <= kLastDoublingStage ? data.stagemonsterhp1() : data.stagemonsterhp2();
  if (!boss_) return {.hp = hp, .struckWhileFading = true};
  return {.hp = hp * byStage(data.maxstage(), 10),
          .bar = Bar::Boss,
          .size = 2,
          .attackTempo = kBossTempo,
          .title = worldName(data.maxstage()) + "의 수호자",
          .struckWhileFading = true};
}

float StageMonster::nextBlow() {
  const int stage = data.mystage();
  if (boss_) return std::ldexp(byStage(stage, 100), attackcount++);
  return raised(1.06f, stage) * byStage(stage, 10);
}

void StageMonster::onDeath() {
  if (openPanel() == Panel::None) {
    for (int coins = boss_ ? 10 : 1; coins > 0; --coins)
      StageItem::toss(effects().object(), object().position + Vec2{0, screenFactor() / 2});
  }
  boss_ ? payBossKill() : payWaveKill();
  if (spawner().stagemonstercount != 0) return;
  boss_ ? character().leaveForNextStage() : character().restAfterWave();
}

float stageBossHp(int stage) { return stageMonsterHp(stage) * byStage(stage, 10); }

}  // namespace torimel
