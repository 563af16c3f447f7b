// What the game shows when the service keeps a player out or cannot be reached.
#pragma once

#include "content/kit/kit.h"
#include "online/server_pages.h"

namespace torimel {

// The ban, update and maintenance panels. `checkAgain` reads the server's status afresh.
void buildServicePanels(Widget& layer, ServicePanels& panels, Action checkAgain);

// The title's answer to an embedded service whose file cannot be read: the reason goes into `reason`, and the
// way on is `startFresh`.
Widget& buildDamagedFileDialog(Widget& layer, Ref<Text>& reason, Action startFresh);

// A notice that leaves the game playable.
Widget& buildNoInternetPanel(Widget& layer);

}  // namespace torimel
