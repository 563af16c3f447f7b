/*
 * Declares the call that builds the ranking panel into the scene's layers.
 */
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildRankings(const MainLayers& layers);

}  // namespace torimel
