// The element panel: the crystal and the five elements.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildElementPanel(const MainLayers& layers);

}  // namespace torimel
