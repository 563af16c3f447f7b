// The scene in which the game is played.
#pragma once

namespace torimel {

// Fills the new, still closed scene.
void buildMainScene();

}  // namespace torimel
