// Saves from later in the game, for tests, benchmarks and screenshots.
#pragma once

#include <string>

#include "playtest/playtest.h"

namespace torimel {

// Writes the sample called `name` over the present save, and comes back into the main scene with it:
//   new       changes nothing
//   middling  a few days in, with something of everything to spend
//   late      every skill and dungeon, and an attack speed of 8.5
//   huge      the late one, with the longest numbers that the game can show
void loadSample(Playtest& playtest, const std::string& name);

}  // namespace torimel
