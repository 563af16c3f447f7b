/*
 * Works out from the saved progress how long a run lasts, which tickets it uses and what it pays.
 * dragonLevel() and raidStep() clamp the saved levels, so that their results can index the tables.
 */
#include "battle/dungeons/dungeon.h"

#include "platform/math.h"

namespace torimel {

std::string_view nameOf(Dungeon dungeon) {
  // Must keep the order of the enum, whose value is the index.
  constexpr ByDungeon<std::string_view> kNames{"지하실",        "원소의 성지", "슬라임의 땅",
                                               "드래곤의 둥지", "해적선",      "나만의 레이드"};
  return kNames[numberOf(dungeon)];
}

Saved<int>* ticketsOf(Dungeon dungeon) {
  switch (dungeon) {
    case Dungeon::Basement: return &data.deongeonenter[0];
    case Dungeon::Sanctuary: return &data.deongeonenter[1];
    // The ticket slots have their own order: the pirate ship is number 4 but uses slot 2.
    case Dungeon::PirateShip: return &data.deongeonenter[2];
    default: return nullptr;
  }
}

int levelOf(Dungeon dungeon) {
  switch (dungeon) {
    case Dungeon::Sanctuary: return 1;
    case Dungeon::SlimeLand: return std::max(1, data.deongeon2mylevel());
    case Dungeon::DragonNest: return dragonLevel() + 1;
    case Dungeon::Raid: return std::max(1, toInt(static_cast<float>(data.deongeon5level()) + 1));
    default: return std::max(1, floorsOf(dungeon).keys.nowlevel());
  }
}

int runSeconds(Dungeon dungeon) {
  switch (dungeon) {
    case Dungeon::Basement:
    // Floor 1 lasts 60 seconds and each further floor adds one, so floor 30 lasts 89.
    case Dungeon::PirateShip: return toInt(static_cast<float>(levelOf(dungeon)) + 59);
    case Dungeon::SlimeLand: return 30;
    case Dungeon::DragonNest: return 120;
    default: return 60;
  }
}

const FloorDungeon& floorsOf(Dungeon dungeon) {
  static const FloorDungeon kBasement{data.deongeon0, Currency::UpgradeStone, 30, 100, 1.4f};
  static const FloorDungeon kPirateShip{data.deongeon4, Currency::AceUpgradeStone,
                                        std::numeric_limits<int>::max(), 1000, 1.3f};
  // Any dungeon but the basement gets the pirate ship here, so ask hasFloors() first.
  return dungeon == Dungeon::Basement ? kBasement : kPirateShip;
}

Reward slimeLandReward() {
  const int level = levelOf(Dungeon::SlimeLand);
  // Level 3 pays 500 × 3 + 500 = 2000 diamonds, level 4 pays 4 + 8 = 12 keys.
  if (level % 2 == 1) return {Currency::Diamond, 500 * static_cast<float>(level) + 500};
  return {Currency::DeongeonKey, static_cast<float>(level) + 8};
}

int dragonLevel() { return std::clamp<int>(data.deongeon3mylevel(), 0, kDragons.size() - 1); }

int raidStep() { return std::clamp(data.deongeon5level(), 0, kRaidLevels - 1); }

float raidDiamonds(int level) { return 100 * static_cast<float>(std::max(0, level)) + 1000; }

}  // namespace torimel
