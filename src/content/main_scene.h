// The main scene's layers, which the builders in screens/ fill. The scene owns them; these references are for
// building only.
#pragma once

#include "platform/widgets/widget.h"

namespace torimel {

struct MainLayers {
  Object& world;
  // The layers of the canvas, from the bottom up.
  Widget& field;    // HP bars and damage numbers.
  Widget& hud;      // What frames the battle.
  Widget& battle;   // The fight's own dialogs and its curtain, which a panel hides.
  Widget& panels;   // The menu's panels.
  Widget& dialogs;  // What may come up over a panel.
  Widget& notices;  // The toast and the banner.
};

// Fills the new, still closed scene.
void buildMainScene();

}  // namespace torimel
