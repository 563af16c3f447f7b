#include "battle/dungeons/run_account.h"

namespace torimel {
namespace {

void settleFloor(const FloorDungeon& floors, bool won) {
  FloorDungeonKeys& keys = floors.keys;
  grant(floors.stones, keys.nowtotalreward());
  const bool allOpen = keys.maxlevel() >= floors.topFloor;
  if (!won || (!allOpen && keys.nowlevel() != keys.maxlevel())) return;
  // The sweep pays by the kills of the last run that counted. One that killed none (from pirate floor 25
  // nothing can be killed) still opens the next floor, but must not leave every later sweep paying nothing.
  if (keys.nowkillcount() > 0) keys.killcount = keys.nowkillcount();
  if (allOpen) return;
  keys.maxlevel += 1;
  keys.nowlevel += 1;
}

void settleSanctuary() {
  for (int element = 0; element < kElements; ++element)
    data.ele[element].count += data.deongeon1elereward[element]();
  if (data.deongeon1nowkill() > data.deongeon1totalkill()) data.deongeon1totalkill = data.deongeon1nowkill();
}

void settleSlimeLand() {
  const Reward reward = slimeLandReward();
  grant(reward.currency, reward.amount);
  data.deongeon2mylevel += 1;
}

void settleDragonNest() {
  data.gold += kGoldPerScore * data.deongeon3nowdamage();
  if (data.deongeon3nowdamage() >= data.deongeon3mydamage())
    data.deongeon3mydamage = data.deongeon3nowdamage();
}

}  // namespace

void openAccount(Dungeon dungeon) {
  switch (dungeon) {
    case Dungeon::Basement:
    case Dungeon::PirateShip:
      floorsOf(dungeon).keys.nowtotalreward = 0;
      floorsOf(dungeon).keys.nowkillcount = 0;
      break;
    case Dungeon::Sanctuary:
      data.deongeon1round = 0;
      for (Saved<int>& shards : data.deongeon1elereward) shards = 0;
      data.deongeon1nowkill = 0;
      break;
    case Dungeon::SlimeLand: data.deongeon2round = 0; break;
    case Dungeon::DragonNest: data.deongeon3nowdamage = 0; break;
    case Dungeon::Raid: break;
  }
}

void settleAccount(Dungeon dungeon, bool won) {
  switch (dungeon) {
    case Dungeon::Basement:
    case Dungeon::PirateShip: settleFloor(floorsOf(dungeon), won); break;
    case Dungeon::Sanctuary: settleSanctuary(); break;
    case Dungeon::SlimeLand:
      if (won) settleSlimeLand();
      break;
    case Dungeon::DragonNest: settleDragonNest(); break;
    case Dungeon::Raid:
      // The boss paid as it fell.
      if (won) data.deongeon5level += 1;
      break;
  }
}

}  // namespace torimel
