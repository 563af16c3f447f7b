// The short sounds of the interface and the battle. Those with a pitch stay in the music's key.
#pragma once

#include <span>

#include "synth.h"

namespace torimel {

struct OneShot {
  const char* name;
  float length;
  // How often the game may start it; that many copies on top of each other must still not clip.
  float timesPerSecond;
  void (*play)(Track& track);
};

std::span<const OneShot> oneShots();

}  // namespace torimel
