// What the shop, the passes, the events and the treasure boxes hand out, and the one piece of code that does.
#pragma once

#include <variant>
#include <vector>

#include "store/currency.h"
#include "store/gear_keys.h"

namespace torimel {

struct CurrencyGood {
  Currency currency;
  float amount;
};

struct EquipmentGood {
  EquipmentKind kind;
  int item;
};

struct CostumeGood {
  int costume;
};

struct AdRemovalGood {};

using Good = std::variant<CurrencyGood, EquipmentGood, CostumeGood, AdRemovalGood>;
using Goods = std::vector<Good>;

inline Good diamonds(float amount) { return CurrencyGood{Currency::Diamond, amount}; }
inline Good dungeonKeys(float amount) { return CurrencyGood{Currency::DeongeonKey, amount}; }
inline Good treasureKeys(float amount) { return CurrencyGood{Currency::TreasureKey, amount}; }
inline Good transcendenceStones(float amount) { return CurrencyGood{Currency::AceChdnjfStone, amount}; }

// How many times over, up to `wanted`, the goods can be credited in full. A count that is full would keep
// only what fits, so whoever sells goods sells no more than this.
int timesThatFit(const Goods& goods, int wanted);

// Credits the goods so many times over, and refreshes the balances on the screen.
void give(const Goods& goods, int times = 1);

// Something that is sold for money.
struct Offer {
  float price;
  Goods goods;
};

// Hands over what was paid for, adds its price to the purchase total, logs it and saves to the cloud.
// Whatever else the purchase changes must be written first, so that the log and the cloud copy have it.
void deliverPurchase(const Offer& offer);

}  // namespace torimel
