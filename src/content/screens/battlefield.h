// The stage battle: its world, and what is shown over it.
#pragma once

#include "content/screens/hud.h"

namespace torimel {

void buildBattlefield(const MainLayers& layers, const HudSlots& slots);

}  // namespace torimel
