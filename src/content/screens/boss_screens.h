// The boss's two buttons, its two dialogs and its warning.
#pragma once

#include "content/screens/hud.h"

namespace torimel {

class BossGate;

void buildBossScreens(const MainLayers& layers, const HudSlots& slots, BossGate& gate);

}  // namespace torimel
