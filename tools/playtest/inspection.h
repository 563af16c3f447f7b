// What a player would make of the present scene: what can be reached, what can be read, and what looks wrong.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/widget.h"

namespace torimel {

bool isSettling();

std::vector<std::string> reachableControls();
// The first reachable control of that name, brought into view. Throws if there is none, saying why.
Widget& scrollToControl(const std::string& name);

std::vector<std::string> readableTexts();
std::vector<std::string> screenProblems();

}  // namespace torimel
