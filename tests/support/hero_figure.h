// The hero's figure, for tests of what reaches the fight.
#pragma once

#include "battle/character.h"
#include "support/find_shown.h"

namespace torimel {

inline const HeroFigure& heroFigure() {
  if (const auto* figure = findShown<HeroFigure>(character().object())) return *figure;
  throw std::logic_error("the hero has no figure");
}

}  // namespace torimel
