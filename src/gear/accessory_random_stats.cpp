// The lower part of the accessory panel: the three random stats of the accessory shown.

#include "gear/accessory_panel.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

bool unlocked(int accessory, int slot) {
  return data.ace[accessory].level.stored() >= kRandomStatSlots[slot].unlockLevel;
}

}  // namespace

// A slot counts in the hero's totals by its saved flag, which follows the level only here.
void acepanel::refreshRandomStats() const {
  for (int slot = 0; slot < kAccessoryRandomStats; ++slot) {
    const bool open = unlocked(shown(), slot);
    randomstat[slot].lock->show(!open);
    data.ace[shown()].randomstat[slot].index = open;
    showRandomStat(slot);
  }
  checkcanrandosmtat();
}

void acepanel::showRandomStat(int slot) const {
  const RandomStatKeys& stat = data.ace[shown()].randomstat[slot];
  const int grade = std::clamp(stat.grade(), 0, kTopGrade);
  randomstat[slot].img->picture = hud().randomstatboxlist[grade];
  randomstat[slot].grade->set(hud().randomstatgradelist[grade]);
  randomstat[slot].power->set(
      fmt::format("{} {}", kRandomStatSlots[slot].label, randomStatValueText(slot, stat.power())));
}

void acepanel::checkcanrandosmtat() const {
  const bool can = canAfford(Currency::Dice, kDicePerReroll);
  for (int slot = 0; slot < kAccessoryRandomStats; ++slot) {
    if (!can) offt(slot);
    randomstat[slot].can->show(can);
  }
}

void acepanel::checkrandomstat(int slot) const {
  if (data.ace[shown()].randomstat[slot].grade() != kTopGrade) return changerandomstat(slot);
  offt(slot);
  randomstat[slot].sure->show();
}

void acepanel::changerandomstat(int slot) const {
  const RandomStat& view = randomstat[slot];
  view.sure->hide();
  if (!unlocked(shown(), slot)) return offt(slot);
  if (!spend(Currency::Dice, kDicePerReroll)) {
    checkcanrandosmtat();
    return nodice();
  }

  sound.startget();
  rollRandomStat(shown(), slot);
  // A held button never rolls past a fresh top grade.
  if (data.ace[shown()].randomstat[slot].grade() == kTopGrade) {
    offt(slot);
    view.sure->show();
  }
  showRandomStat(slot);
  bump({view.grade, view.power});
  hud().changemoneyinacepanel();
  notices().changemytotalpower();
  checkcanrandosmtat();
}

void acepanel::offt(int slot) const {
  randomstat[slot].repeat->stop();
  notices().changemytotalpower();
}

void acepanel::nodice() const { refuse("랜덤능략획득에 필요한 '주사위'가 부족합니다"); }

}  // namespace torimel
