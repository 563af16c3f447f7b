// What it takes to earn the rewards that the menu's badges announce. The panels that pay them use the same.
#pragma once

#include <array>

#include "store/online_keys.h"

namespace torimel {

inline constexpr int kKeysPerTreasureBox = 10;
// Packages bought this month, for each tier of the package event.
inline constexpr std::array<int, kPackageEventTiers> kPackageEventGoals{2, 4, 8, 14, 20, 26};

constexpr int killPassGoal(int tier) { return 100 * (tier + 1); }
constexpr float upgradeEventGoal(int tier) { return 10000.0f * static_cast<float>(tier + 1); }

}  // namespace torimel
