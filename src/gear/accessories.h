// The eleven accessories: what their levels are worth, what they are made and transcended with, and how their
// enhancements and random stats are rolled. It keeps nothing of its own; every value is a saved one.
#pragma once

#include <array>

#include "platform/picture.h"
#include "store/data_controller.h"
#include "store/stock.h"

namespace torimel {

// The first accessories go with the kinds of equipment and the next with the elements. The last has no
// recipe.
inline constexpr int kFirstElementAccessory = 4, kBossAccessory = 9, kCraftableAccessories = 10;
inline constexpr int kLevelsPerTranscendence = 5;

struct AccessoryLook {
  std::string name, effectName, materialName;
  Picture picture, effectIcon, materialIcon;
};
using AccessoryLooks = std::array<AccessoryLook, kAccessories>;

// Works out the stored powers, prices and chances of all accessories from their levels and ownerships.
void setacestat();

inline bool ownsAccessory(int accessory) { return data.ace[accessory].index() != 0; }

// Reads "held / needed", with all the digits of a count or the plain text of an amount.
std::string heldAndNeeded(const Stock& stock, float need);

// What crafting or transcending takes: transcendence stones, and the material of the accessory's group.
struct AccessoryPrice {
  Stock material;
  float need = 0, stones = 0;

  bool affordable() const;
  // Takes both parts if the player has both, and says whether it did.
  [[nodiscard]] bool pay() const;
  std::string materialText() const { return heldAndNeeded(material, need); }
  std::string stonesText() const { return heldAndNeeded(data.acechdnjfstone, stones); }
};

AccessoryPrice craftingPrice(int accessory);
AccessoryPrice transcendencePrice(int accessory);
// Whether the accessory must be transcended before it can be enhanced any further.
bool awaitsTranscendence(int accessory);

enum class Enhancement { Raised, Protected, Kept, Dropped };

// Rolls one try, and stores the level that comes of it and what that is worth.
Enhancement enhance(int accessory, bool protect);

struct RandomStatSlot {
  std::string_view label;
  int unlockLevel;
  // Otherwise its value is a fraction, shown as a percentage.
  bool whole;
};

inline constexpr std::array<RandomStatSlot, kAccessoryRandomStats> kRandomStatSlots{
    {{"마력", 10, false}, {"모든속성데미지", 30, false}, {"보스방어력무시", 20, true}}};
inline constexpr std::array<float, kGrades> kRandomStatOdds{0.6f, 0.3f, 0.08f, 0.017f, 0.003f};
inline constexpr float kDicePerReroll = 5;

StatRange randomStatRange(int slot, int grade);
std::string randomStatValueText(int slot, float value);
// Stores a new grade and value in the slot.
void rollRandomStat(int accessory, int slot);

}  // namespace torimel
