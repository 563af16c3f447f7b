// The legacy panel's screen.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildLegacies(const MainLayers& layers);

}  // namespace torimel
