// The names and pictures of the accessories, of their effects and of their materials.
#pragma once

#include "gear/accessories.h"

namespace torimel {

AccessoryLooks accessoryLooks();

}  // namespace torimel
