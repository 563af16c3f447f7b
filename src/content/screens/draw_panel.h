// The draw panel, with its equipment tab and its skill tab.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildDrawPanel(const MainLayers& layers);

}  // namespace torimel
