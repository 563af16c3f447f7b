// What the game shows when the service keeps a player out or cannot be reached.
#pragma once

#include "content/kit/kit.h"
#include "online/server_pages.h"

namespace torimel {

// The ban, update and maintenance panels. `checkAgain` reads the server's status afresh.
void buildServicePanels(Widget& layer, ServicePanels& panels, Action checkAgain);

// A notice that leaves the game playable.
Widget& buildNoInternetPanel(Widget& layer);

}  // namespace torimel
