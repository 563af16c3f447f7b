#pragma once

#include "content/main_scene.h"

namespace torimel {

// The strip in the HUD, and the panel that slides out of it.
void buildChat(const MainLayers& layers);

}  // namespace torimel
