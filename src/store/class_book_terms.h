// What the class book costs and gives. The saved values' formulas and the tab's captions both read these.
#pragma once

namespace torimel {

inline constexpr float kMagicPerBookLevel = 5;
// In gold. Each level costs so many times the one before.
inline constexpr float kFirstBookPrice = 4e10f, kBookPriceGrowth = 1.0025f;

inline constexpr int kLevelsPerAwakening = 1000;
// In diamonds, for each awakening that came before.
inline constexpr float kAwakeningPrice = 1000;

}  // namespace torimel
