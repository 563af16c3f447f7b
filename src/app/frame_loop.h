// The loop that plays a game in a window. Its caller owns both.
#pragma once

#include "app/game.h"
#include "platform/window.h"

namespace torimel {

// Steps the game by the wall clock and draws it into the window, until the player quits.
void runFrameLoop(Game& game, Window& window);

}  // namespace torimel
