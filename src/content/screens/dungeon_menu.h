// The dungeon menu: the chooser, the six entry pages and the sweeps.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildDungeonMenu(const MainLayers& layers);

}  // namespace torimel
