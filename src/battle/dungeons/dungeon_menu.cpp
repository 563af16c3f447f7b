/*
 * Shows either the chooser or one entry page, hiding the other.
 */
#include "battle/dungeons/dungeon_menu.h"

#include "ui/sound_controller.h"

namespace torimel {

void DungeonMenu::checklock() const {
  deongeonchoosepanel->show();
  // The first dragon opens at stage 30, so a maxstage of 29 still shows the lock.
  deongeon3lockpanel->show(data.maxstage() < kDragons[0].firstStage);
  deongeon4lockpanel->show(!data.heroAtLastLevel());
  deongeon5lockpanel->show(!data.heroAtLastLevel());
  hidePages();
}

void DungeonMenu::enterdeongeonsubpanel(Dungeon dungeon) const {
  sound.starttouch();
  deongeonchoosepanel->hide();
  hidePages();
  deongeonsubpanellist[numberOf(dungeon)]->show();
}

void DungeonMenu::hidePages() const {
  for (const auto& page : deongeonsubpanellist) page->hide();
}

}  // namespace torimel
