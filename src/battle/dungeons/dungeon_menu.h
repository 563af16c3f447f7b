// The dungeon menu: a chooser with its locks, and one entry page for each dungeon.
#pragma once

#include "battle/dungeons/dungeon.h"
#include "platform/singleton.h"
#include "platform/widgets/widget.h"

namespace torimel {

class DungeonMenu final : public Singleton<DungeonMenu> {
 public:
  Ref<Widget> deongeonchoosepanel, deongeon3lockpanel, deongeon4lockpanel, deongeon5lockpanel;
  // Each page's panel refreshes itself as the page is shown.
  ByDungeon<Ref<Widget>> deongeonsubpanellist;

  // Shows the chooser.
  void checklock() const;
  void enterdeongeonsubpanel(Dungeon dungeon) const;
  void hidePages() const;
};

}  // namespace torimel
