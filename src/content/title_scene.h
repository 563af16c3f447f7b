#pragma once

namespace torimel {

// Fills the new, still closed scene.
void buildTitleScene();

}  // namespace torimel
