/*
 * Declares the builder of the options panel, with its actions bound.
 */
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildOptions(const MainLayers& layers);

}  // namespace torimel
