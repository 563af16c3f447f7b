// What each dungeon looks like: its backdrop, its colour and its monsters.
#pragma once

#include "battle/dungeons/dungeon.h"
#include "platform/picture.h"

namespace torimel {

struct DungeonLook {
  std::string_view place, figurePrefix;
  int figureCount;
  Color accent;
  // A few words for the chooser, and a sentence or two for the entry page.
  std::string_view motto, rules;

  Picture backdrop() const { return Picture::file(fmt::format("backdrops/dungeons/{}", place)); }
  std::string figure(int n) const { return fmt::format("{}{}", figurePrefix, n); }
};

const DungeonLook& lookOf(Dungeon dungeon);

}  // namespace torimel
