// The saved values of equipment and accessories.
#pragma once

#include "store/family.h"

namespace torimel {

enum class EquipmentKind { Orb, Glove, Armor, Boot };

inline constexpr EquipmentKind kEquipmentKinds[] = {EquipmentKind::Orb, EquipmentKind::Glove,
                                                    EquipmentKind::Armor, EquipmentKind::Boot};
// Item N of a kind has the grade N / kTiers and the tier N % kTiers.
inline constexpr int kItemsPerKind = 25, kTiers = 5;
inline constexpr int kAccessories = 11, kAccessoryRandomStats = 3;

// "orb", "glove", "armor" or "boot": the word that the kind's keys are made with.
const char* keyWord(EquipmentKind kind);
// "오브", "장갑", "로브" or "신발".
std::string_view nameOf(EquipmentKind kind);

struct ItemKeys {
  ItemKeys(const std::string& start, int n);

  Saved<int> level, count;
  // Item 0 reads as owned before anything is written, though index.stored() is 0.
  Saved<int> index;
  Saved<float> havepower, wearpower, weareffect, upgradecost;
};

struct EquipmentKeys {
  explicit EquipmentKeys(const std::string& word);

  Family<ItemKeys> item;
  // The worn item, and copies of its values from when it was put on: "myorbindex" and so on.
  Saved<int> myindex;
  Saved<float> mywearpower, myweareffect;
  Saved<int> infopanelindex;
  Formula<float> totalpower;
};

struct RandomStatKeys {
  explicit RandomStatKeys(const std::string& start);

  Saved<int> index, grade;
  Saved<float> power;
};

struct AccessoryKeys {
  AccessoryKeys(const std::string& start, int n);

  Saved<int> index, chdnjflevel;
  // Reads 1 before the accessory is crafted, though level.stored() is 0.
  Saved<int> level;
  Formula<float> effectpower, magicpower, upgradecost, safecost, upgradeper;
  Family<RandomStatKeys> randomstat;
};

struct GearKeys {
  GearKeys();

  EquipmentKeys& eq(EquipmentKind kind) const { return equipment[static_cast<int>(kind)]; }

  Family<EquipmentKeys> equipment;
  EquipmentKeys &orb, &glove, &armor, &boot;
  Formula<float> eqtotalpower;

  Saved<int> eqboxlevel, boxagainindex, geteqindex;
  Saved<float> eqboxmycount;
  Formula<float> eqboxgoalcount;
  Family<Saved<int>> eqlevelrewardindex;

  Family<AccessoryKeys> ace;
  Saved<int> aceinfoindex;
  Formula<float> acetotalmagicpower;
  Family<Formula<float>> acerandomstattotalpower;
};

}  // namespace torimel
