// The saved values of the stage battle and the dungeons.
#pragma once

#include "store/family.h"

namespace torimel {

inline constexpr int kStagesPerWorld = 10;

struct StageKeys {
  StageKeys();

  Saved<int> mystage, maxstage, myworldindex, movepanelindex;
  // 0 on the stage, N + 1 in dungeon N.
  Saved<int> backgroundindex;
  Saved<int> bossindex, backgroundmoveindex, charactermoveindex, dieindex;
  Saved<float> playernowhp;
  // Each read of stagegold draws a random factor.
  Formula<float> stagegold, stagemonsterhp1, stagemonsterhp2;

  // The power-saving screen's tallies.
  Saved<float> wjfwjstime, wjfwjsmodegettotalgold, wjfwjsahemgettotalupgradestone;
  Saved<float> wjfwjsmodegettotaltreasurekey, wjfwjsmodegettotaleq, wjfwjsmodegettotalsoulstone;
};

// The basement or the pirate ship.
struct FloorDungeonKeys {
  using ByFloor = float (*)(int floor);

  FloorDungeonKeys(const std::string& start, ByFloor reward, ByFloor health);

  Saved<int> nowlevel, maxlevel;
  Saved<float> killcount, nowkillcount, nowtotalreward;
  Formula<float> onereward, hp;
};

struct DungeonKeys {
  DungeonKeys();

  // Tickets, by kind: basement, element sanctuary, pirate ship, dragon's nest.
  Family<Saved<int>> deongeonenter;

  FloorDungeonKeys deongeon0, deongeon4;

  Saved<int> deongeon1round, deongeon1nowkill, deongeon1totalkill;
  Family<Saved<int>> deongeon1elereward;
  Saved<int> deongeon2mylevel, deongeon2round;
  Saved<int> deongeon3mylevel;
  Saved<float> deongeon3nowdamage, deongeon3mydamage;
  Saved<int> deongeon5level;
  Formula<float> deongeon5hiddenper, deongeon5hp, deongeon5diareward;
};

// Health doubles with each stage up to this one, and grows by a quarter after it.
inline constexpr int kLastDoublingStage = 70;

// The health of a wave monster of any stage.
float stageMonsterHp(int stage);

}  // namespace torimel
