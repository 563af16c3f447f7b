/*
 * Pages through the worlds and sends the hero to a chosen stage. The page is kept in
 * data.movepanelindex: opening the panel sets it from the stage being played, turnPage steps it,
 * and changeui redraws the cards, the drop line and the pictures from it.
 */
#include "battle/move_panel.h"

#include "battle/character.h"
#include "battle/stage_rewards.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

int nearestWorld(int world) { return std::clamp(world, 0, kWorlds - 1); }
int shownWorld() { return nearestWorld(data.movepanelindex()); }

}  // namespace

void movepanel::onEnable() {
  data.movepanelindex = nearestWorld(data.mystage() / kStagesPerWorld);
  changeui();
}

void movepanel::turnPage(int by) {
  sound.starttouch();
  const int world = nearestWorld(shownWorld() + by);
  // At either end the clamp gives back the same world, so the touch sounds but nothing is redrawn.
  if (world == data.movepanelindex()) return;
  data.movepanelindex = world;
  changeui();
}

void movepanel::changeui() const {
  const int first = shownWorld() * kStagesPerWorld;
  wolrdtt->set(worldName(first));
  pageNumber->set(fmt::format("월드 {} / {}", shownWorld() + 1, kWorlds));
  eqgetper->set(fmt::format("{} 장비 획득 확률 {}", hud().randomstatgradelist[equipmentDropGrade(first)],
                            changeper(equipmentDropChance(first))));
  int stage = first;
  for (const StageCard& card : cards) {
    card.hptt->set("HP " + changefloat2(stageMonsterHp(stage)));
    card.lockpanel->show(data.maxstage() < stage);
    card.mark->show(data.mystage() == stage);
    ++stage;
  }
  showPictures(first);
}

void movepanel::move(int index) const {
  sound.starttouch();
  // With ten stages to a world, index 3 on world 4 is stage 43. A stage beyond maxstage only
  // refreshes the cards and leaves the panel open.
  const int stage = shownWorld() * kStagesPerWorld + index;
  if (stage > data.maxstage()) return changeui();
  data.mystage = stage;
  character().nextstagepanel->drop();
  character().revive();
  hub().close(Panel::WorldSelect);
}

}  // namespace torimel
