// The dungeon runs: their backdrops, their monsters, the countdown, and the result and failure panels.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildDungeonRuns(const MainLayers& layers);

}  // namespace torimel
