// The screens of either scene that are about the program more than the game.
#pragma once

#include <string>

#include "platform/widgets/widget.h"

namespace torimel {

// Adds the dialog that the back key brings up.
Widget& buildQuitDialog(Widget& layer);
// Puts a warning over the present scene, whichever that is. It blocks nothing and stays until it is closed.
void showAlert(std::string text);

}  // namespace torimel
