/*
 * Declares the builder of the post box and its notices.
 */
#pragma once

#include "content/main_scene.h"

namespace torimel {

void buildPostBox(const MainLayers& layers);

}  // namespace torimel
