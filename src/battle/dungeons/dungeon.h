// The six dungeons, and the numbers on which their panels, runs and monsters must agree.
#pragma once

#include <array>

#include "store/currency.h"
#include "store/data_controller.h"

namespace torimel {

enum class Dungeon { Basement, Sanctuary, SlimeLand, DragonNest, PirateShip, Raid };

inline constexpr std::array kDungeons{Dungeon::Basement,   Dungeon::Sanctuary,  Dungeon::SlimeLand,
                                      Dungeon::DragonNest, Dungeon::PirateShip, Dungeon::Raid};

template <class T>
using ByDungeon = std::array<T, kDungeons.size()>;

constexpr int numberOf(Dungeon dungeon) { return static_cast<int>(dungeon); }
constexpr bool hasOneBoss(Dungeon dungeon) {
  return dungeon == Dungeon::DragonNest || dungeon == Dungeon::Raid;
}
std::string_view nameOf(Dungeon dungeon);
// The tickets of which an entry takes one; none for a free dungeon.
Saved<int>* ticketsOf(Dungeon dungeon);
// The chosen floor or level, counted from 1.
int levelOf(Dungeon dungeon);
// How many seconds a run lasts at the chosen floor.
int runSeconds(Dungeon dungeon);

// The basement and the pirate ship are one design, climbed floor by floor.
struct FloorDungeon {
  FloorDungeonKeys& keys;
  Currency stones;
  int topFloor;
  // A monster hits for firstHit × hitGrowth^floor.
  float firstHit, hitGrowth;
};

constexpr bool hasFloors(Dungeon dungeon) {
  return dungeon == Dungeon::Basement || dungeon == Dungeon::PirateShip;
}
const FloorDungeon& floorsOf(Dungeon dungeon);

struct Reward {
  Currency currency;
  float amount;
};

// What clearing the slime land's present level pays.
Reward slimeLandReward();

struct Dragon {
  std::string_view name;
  float armor, scoreFactor;
  // The stage from which it may be chosen.
  int firstStage;
};

inline constexpr std::array<Dragon, 3> kDragons{
    {{"그린 드래곤", 0, 1, 30}, {"레드 드래곤", 5000, 10, 70}, {"다크 드래곤", 10000, 100, 140}}};
inline constexpr float kGoldPerScore = 10;

// The chosen dragon's place in kDragons.
int dragonLevel();

inline constexpr int kRaidLevels = 30, kRaidBosses = kRaidLevels / kGrades;

// The last of these is what ten accessories with the best rolls can just break.
inline constexpr std::array<float, kRaidLevels> rademonsterarmor{
    1000,  1200,  1500,  2000,  2500,  3000,  4000,  5000,  6000,  7500,  9000,  11000, 13000, 15000, 18000,
    21000, 24000, 28000, 32000, 36000, 41000, 46000, 52000, 58000, 64000, 71000, 78000, 85000, 92000, 100000};

// The raid level as a place in the tables: levels beyond the last keep the last one's boss and armour.
int raidStep();
inline int raidBoss() { return raidStep() / kGrades; }
float raidDiamonds(int level);

}  // namespace torimel
