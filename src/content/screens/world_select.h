// The world select.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildWorldSelect(const MainLayers& layers);

}  // namespace torimel
