// What the game shows when the service keeps a player out or cannot be reached.
#pragma once

#include "content/kit/kit.h"
#include "online/server_pages.h"

namespace torimel {

// The ban, update and maintenance panels. `checkAgain` reads the server's status afresh.
void buildServicePanels(Widget& layer, ServicePanels& panels, Action checkAgain);

// The title's answers to an embedded service whose file cannot be used: a damaged one, whose way on is a
// fresh file, and one that is busy or cannot be opened now, whose way on is another try. The reason goes into
// `reason`.
enum class ServiceFileDialog { Damaged, Busy };
Widget& buildServiceFileDialog(Widget& layer, ServiceFileDialog kind, Ref<Text>& reason, Action wayOn);

// A notice that leaves the game playable.
Widget& buildNoInternetPanel(Widget& layer, Ref<Text>& title);

}  // namespace torimel
