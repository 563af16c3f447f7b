// The screens of the live services: ads and the buff, the shop, the passes, the missions, the events and the
// treasure boxes. Each builder has a file of its own.
#pragma once

#include "content/main_scene.h"

namespace torimel {

// The buff's marker goes on `buffButton`.
void buildAds(const MainLayers& layers, Widget& buffButton);
void buildMissions(const MainLayers& layers);

}  // namespace torimel
