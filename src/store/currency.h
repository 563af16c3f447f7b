// Everything that the player holds an amount of, under one name whichever saved value keeps it.
#pragma once

#include <string_view>

namespace torimel {

enum class Currency {
  Gold,
  Diamond,
  MagicStone,
  UpgradeStone,
  SoulStone,
  Dice,
  SpecialPoint,
  AceUpgradeStone,
  AceSafeStone,
  AceChdnjfStone,
  GuildStone,
  PvpStone,
  TreasureKey,
  DeongeonKey,
  BasementTicket,
  SanctuaryTicket,
  PirateShipTicket,
  DragonNestTicket,
  FireShard,
  WaterShard,
  LightningShard,
  DarkShard,
  LightShard,
};
inline constexpr int kCurrencies = static_cast<int>(Currency::LightShard) + 1;

constexpr Currency shardOf(int element) {
  return static_cast<Currency>(static_cast<int>(Currency::FireShard) + element);
}

std::string_view nameOf(Currency currency);
float balance(Currency currency);
bool canAfford(Currency currency, float price);
// What is counted in whole numbers takes the whole part of `amount`.
void grant(Currency currency, float amount);
// Takes `price` if the player has that much, and says whether it did.
[[nodiscard]] bool spend(Currency currency, float price);

}  // namespace torimel
