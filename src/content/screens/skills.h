// The skill panel's screen.
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildSkills(const MainLayers& layers);

}  // namespace torimel
