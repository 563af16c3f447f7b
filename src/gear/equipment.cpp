/*
 * Turns the saved level and ownership of each item into the saved powers and prices that the
 * panels read. A value that depends on the level is (level * step + base) * index, where index is
 * 1 for an owned item and 0 otherwise, so an item that is not owned has zeros. Callers change the
 * level or ownership first and then have the values worked out again. What the hero wears is a
 * separate copy, made by wearItem.
 */
#include "gear/equipment.h"

#include "store/data_controller.h"

namespace torimel {
namespace {

struct PerLevel {
  float step, base;
};

struct ItemStats {
  PerLevel havepower, upgradecost, wearpower;
  // What wearing adds: to gold gain or HP for gloves and armor, to a speed for orbs and boots.
  float gain, speed;
};

// One row for each item, in item order. A missing row would still compile and leave its item with
// zeros.
constexpr ItemStats EquipmentStatTable[kItemsPerKind] = {
    {{0.001f, 0.1f}, {1, 10}, {0.0005f, 1.1f}, 0.05f, 0.02f},
    {{0.001f, 0.2f}, {2, 10}, {0.001f, 1.15f}, 0.1f, 0.04f},
    {{0.001f, 0.3f}, {3, 10}, {0.0015f, 1.25f}, 0.15f, 0.06f},
    {{0.001f, 0.4f}, {4, 10}, {0.002f, 1.4f}, 0.2f, 0.08f},
    {{0.001f, 0.5f}, {5, 10}, {0.0025f, 1.6f}, 0.25f, 0.1f},
    {{0.003f, 0.7f}, {11, 100}, {0.0035f, 1.85f}, 0.35f, 0.13f},
    {{0.003f, 0.9f}, {21, 100}, {0.0045f, 2.2f}, 0.45f, 0.16f},
    {{0.003f, 1.1f}, {31, 100}, {0.0055f, 2.65f}, 0.55f, 0.19f},
    {{0.003f, 1.3f}, {41, 100}, {0.0065f, 3.2f}, 0.65f, 0.22f},
    {{0.003f, 1.5f}, {51, 100}, {0.0075f, 3.85f}, 0.75f, 0.25f},
    {{0.005f, 1.8f}, {111, 1000}, {0.009f, 4.6f}, 0.9f, 0.29f},
    {{0.005f, 2.1f}, {211, 1000}, {0.0105f, 5.5f}, 1.05f, 0.33f},
    {{0.005f, 2.4f}, {311, 1000}, {0.012f, 6.55f}, 1.2f, 0.37f},
    {{0.005f, 2.7f}, {411, 1000}, {0.0135f, 7.75f}, 1.35f, 0.41f},
    {{0.005f, 3}, {511, 1000}, {0.015f, 9.1f}, 1.5f, 0.45f},
    {{0.01f, 3.5f}, {1111, 10000}, {0.02f, 10.6f}, 1.75f, 0.5f},
    {{0.01f, 4}, {2111, 10000}, {0.03f, 12.4f}, 2, 0.55f},
    {{0.01f, 4.5f}, {3111, 10000}, {0.04f, 15}, 2.25f, 0.6f},
    {{0.01f, 5}, {4111, 10000}, {0.05f, 19}, 2.5f, 0.65f},
    {{0.01f, 5.5f}, {5111, 10000}, {0.06f, 24}, 2.75f, 0.7f},
    {{0.03f, 7}, {11111, 100000}, {0.08f, 30}, 3.1f, 0.8f},
    {{0.05f, 8.5f}, {21111, 100000}, {0.1f, 38}, 3.45f, 0.91f},
    {{0.07f, 10}, {31111, 100000}, {0.12f, 48}, 3.8f, 1.03f},
    {{0.09f, 11.5f}, {41111, 100000}, {0.14f, 60}, 4.15f, 1.16f},
    {{0.11f, 15}, {51111, 100000}, {0.16f, 74}, 4.5f, 1.3f},
};

// For owned item 7 at level 10, havepower is 10 * 0.003 + 1.1 = 1.13 and upgradecost is 10 * 31 +
// 100 = 410.
float valueFor(const ItemKeys& item, PerLevel value) {
  return (static_cast<float>(item.level()) * value.step + value.base) * static_cast<float>(item.index());
}

}  // namespace

std::string_view wornStatOf(EquipmentKind kind) {
  // The kind's number picks the text, so these must stand in the order of the enum, and a new kind
  // needs its text here.
  constexpr std::string_view kStats[] = {"공격속도", "골드획득량", "체력", "이동속도"};
  return kStats[static_cast<int>(kind)];
}

void setstat(EquipmentKind kind) {
  const Family<ItemKeys>& items = data.eq(kind).item;
  // The first item of every kind is always owned. This comes before the values, which are
  // multiplied by it.
  items[0].index = 1;
  // A cloud copy lists the keys in the order of their first writes, so these go one value at a time.
  const auto writeAll = [&](Saved<float> ItemKeys::*key, PerLevel ItemStats::*value) {
    for (int n = 0; n < kItemsPerKind; ++n) items[n].*key = valueFor(items[n], EquipmentStatTable[n].*value);
  };
  writeAll(&ItemKeys::havepower, &ItemStats::havepower);
  writeAll(&ItemKeys::upgradecost, &ItemStats::upgradecost);
  writeAll(&ItemKeys::wearpower, &ItemStats::wearpower);

  // The worn effect does not grow with the level: owned item 7 gives 0.19 for an orb or boots and
  // 0.55 for gloves or armor.
  const bool givesSpeed = kind == EquipmentKind::Orb || kind == EquipmentKind::Boot;
  for (int n = 0; n < kItemsPerKind; ++n) {
    const ItemStats& stats = EquipmentStatTable[n];
    items[n].weareffect = (givesSpeed ? stats.speed : stats.gain) * static_cast<float>(items[n].index());
  }
}

// weareffect is left out because it depends on ownership alone. After a change of ownership,
// setstat is the one to call.
void setstatindex(EquipmentKind kind, int item) {
  if (item < 0 || item >= kItemsPerKind) return;
  ItemKeys& keys = data.eq(kind).item[item];
  const ItemStats& stats = EquipmentStatTable[item];
  keys.havepower = valueFor(keys, stats.havepower);
  keys.upgradecost = valueFor(keys, stats.upgradecost);
  keys.wearpower = valueFor(keys, stats.wearpower);
}

void setAllEquipmentStats() {
  using enum EquipmentKind;
  for (const EquipmentKind kind : {Glove, Orb, Armor, Boot}) setstat(kind);
}

void grantItem(EquipmentKind kind, int item, int copies) {
  ItemKeys& keys = data.eq(kind).item[item];
  keys.count += copies;
  // Set even when copies is 0, and before setstat, which would otherwise leave a new item's values
  // at zero.
  keys.index = 1;
  setstat(kind);
}

void wearItem(EquipmentKind kind, int item) {
  EquipmentKeys& keys = data.eq(kind);
  keys.myindex = item;
  // The item's own values must be up to date by now, so after a change of ownership setstat has to
  // run first.
  keys.mywearpower = keys.item[item].wearpower();
  keys.myweareffect = keys.item[item].weareffect();
}

}  // namespace torimel
