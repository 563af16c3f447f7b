// The title scene, on which the player signs in. The scene owns all that is built.
#pragma once

namespace torimel {

// Fills the new, still closed scene.
void buildTitleScene();

}  // namespace torimel
