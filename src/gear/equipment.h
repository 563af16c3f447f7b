// The hundred items of equipment: what their levels are worth, and how copies of them come to the player.
// It keeps nothing of its own; every value is a saved one.
#pragma once

#include <string_view>

#include "store/gear_keys.h"

namespace torimel {

inline constexpr int kMaxItemLevel = 100, kCopiesPerMerge = 4;

// What wearing an item of the kind adds to, besides magic power.
std::string_view wornStatOf(EquipmentKind kind);

// Works out the stored powers and prices of all the kind's items from their levels and ownerships. It runs
// after whatever changes an ownership.
void setstat(EquipmentKind kind);
// The same for the values of one item that depend on its level. There is nothing to do for a number that is
// no item's.
void setstatindex(EquipmentKind kind, int item);
void setAllEquipmentStats();

// Adds copies of an item, makes it owned and brings the kind's stored values up to date.
void grantItem(EquipmentKind kind, int item, int copies = 1);

// Puts an item on. The worn values are copies, which a later upgrade of the item leaves as they are. After
// an orb, the caller restarts the fight.
void wearItem(EquipmentKind kind, int item);

}  // namespace torimel
