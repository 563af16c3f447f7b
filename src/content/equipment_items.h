// The names and pictures of the equipment. An item's shape tells its grade and its colour its tier, which for
// an orb is also its element.
#pragma once

#include "platform/picture.h"
#include "store/gear_keys.h"

namespace torimel {

std::string_view itemName(EquipmentKind kind, int item);
Picture itemPicture(EquipmentKind kind, int item);

}  // namespace torimel
