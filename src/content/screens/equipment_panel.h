// The equipment panel, with a tab for each kind.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildEquipmentPanel(const MainLayers& layers);

}  // namespace torimel
