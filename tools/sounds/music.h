// The game's music: a walking tune in D major, in five sections that lead back into the first.
#pragma once

#include "synth.h"

namespace torimel {

// Throws if a bar of the score does not add up.
Track playMusic();

}  // namespace torimel
