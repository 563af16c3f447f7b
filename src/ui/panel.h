// The panels of the menu, by the code that uiindex holds while each is open.
#pragma once

#include "store/data_controller.h"

namespace torimel {

enum class Panel {
  None,
  Hero,
  Equipment,
  Draw,
  Skill,
  WorldSelect,
  Element,
  Legacy,
  Treasure,
  Mission,
  Pass,
  Crafting,
  Dungeon,
  Accessory,
  PostBox,
  Ranking,
  PowerSaving,
  Buff,
  Event,
  Shop,
  Options,
};
inline constexpr int kPanelCodes = static_cast<int>(Panel::Options) + 1;

inline Panel openPanel() { return static_cast<Panel>(data.uiindex()); }
inline bool aPanelIsOpen() { return data.uiindex() > 0 && data.uiindex() < kPanelCodes; }

}  // namespace torimel
