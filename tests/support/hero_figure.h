// The hero's figure, for tests of what reaches the fight.
#pragma once

#include "battle/character.h"

namespace torimel {

inline const HeroFigure& heroFigure() {
  for (const auto& part : character().object().children()) {
    if (const auto* figure = part->find<HeroFigure>()) return *figure;
  }
  throw std::logic_error("the hero has no figure");
}

}  // namespace torimel
