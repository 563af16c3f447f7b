/*
 * Sets up the saved values of stages and dungeons, and the formulas that work out rewards and
 * health from the current stage, floor or level. The two health curves below serve both the stage
 * formulas and stageMonsterHp.
 */
#include "store/battle_keys.h"

#include "platform/math.h"
#include "platform/random.h"
#include "store/growth_keys.h"
#include "store/key_macros.h"

namespace torimel {
namespace {

// Ten times two to the power of the stage: stage 3 gives 80.
float doublingHp(int stage) { return std::ldexp(10.0f, stage); }
float lateHp(int stage) {
  // Starting from the last doubling stage makes the curves meet: stage 70 has the factor 1 and
  // stage 71 has 1.25.
  return raised(1.25f, std::int64_t{stage} - kLastDoublingStage) * doublingHp(kLastDoublingStage);
}

}  // namespace

float stageMonsterHp(int stage) { return stage <= kLastDoublingStage ? doublingHp(stage) : lateHp(stage); }

// stagemonsterhp1 and stagemonsterhp2 each follow one curve at any stage; only stageMonsterHp
// chooses between them.
StageKeys::StageKeys()
    : KEY(mystage),
      KEY(maxstage),
      KEY(myworldindex),
      KEY(movepanelindex),
      KEY(backgroundindex),
      KEY(bossindex),
      KEY(backgroundmoveindex),
      KEY(charactermoveindex),
      KEY(dieindex),
      KEY(playernowhp, 100),
      FORMULA(stagegold, raised(1.3f, mystage()) * 100 * rulesRandom.between(0.8f, 1.2f)),
      FORMULA(stagemonsterhp1, doublingHp(mystage())),
      FORMULA(stagemonsterhp2, lateHp(mystage())),

      KEY(wjfwjstime),
      KEY(wjfwjsmodegettotalgold),
      KEY(wjfwjsahemgettotalupgradestone),
      KEY(wjfwjsmodegettotaltreasurekey),
      KEY(wjfwjsmodegettotaleq),
      KEY(wjfwjsmodegettotalsoulstone) {}

// Reward and health both follow nowlevel, not maxlevel. They are plain function pointers, so what
// is passed here can capture nothing.
FloorDungeonKeys::FloorDungeonKeys(const std::string& start, ByFloor reward, ByFloor health)
    : KEY_IN(start, nowlevel, 1),
      KEY_IN(start, maxlevel, 1),
      KEY_IN(start, killcount),
      KEY_IN(start, nowkillcount),
      KEY_IN(start, nowtotalreward),
      FORMULA_IN(start, onereward, reward(nowlevel())),
      FORMULA_IN(start, hp, health(nowlevel())) {}

// In deongeon4, floor 3 rewards 3 * 2 + 9 = 15. The LL factors make such products 64 bits wide
// before they become floats, so a high level does not overflow an int.
DungeonKeys::DungeonKeys()
    : deongeonenter(4, "deongeon{}enter"),
      deongeon0(
          "deongeon0", [](int floor) { return raised(1.2f, floor) * 10; },
          [](int floor) { return raised(10, floor) * 100; }),
      deongeon4(
          "deongeon4", [](int floor) { return real(floor * 2LL + 9); },
          [](int floor) { return raised(10, floor) * 1e14f; }),

      KEY(deongeon1round),
      KEY(deongeon1nowkill),
      KEY(deongeon1totalkill),
      deongeon1elereward(kElements, "deongeon1ele{}reward"),
      KEY(deongeon2mylevel, 1),
      KEY(deongeon2round),
      KEY(deongeon3mylevel),
      KEY(deongeon3nowdamage),
      KEY(deongeon3mydamage),
      KEY(deongeon5level),
      FORMULA(deongeon5hiddenper, deongeon5level() * 0.001f + 0.07f),
      FORMULA(deongeon5hp, raised(3, deongeon5level()) * 1e15f),
      FORMULA(deongeon5diareward, real(deongeon5level() * 100LL) + 1000) {}

}  // namespace torimel
