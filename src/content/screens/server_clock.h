#pragma once

#include "content/main_scene.h"

namespace torimel {

// The clock and the cloud save, with the rest reward and the service's panels.
void buildServerClock(const MainLayers& layers);

}  // namespace torimel
