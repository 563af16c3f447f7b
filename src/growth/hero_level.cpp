/*
 * Turns gold into hero levels up to a last level and shows the resulting stats. An upgrade checks
 * the cap, spends, stores the level, redraws the stats, and ends with checkcan, which settles the
 * buttons for the new level and balance. Between upgrades the hub callback repeats just that last
 * step.
 */
#include "growth/hero_level.h"

#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {

void HeroUpgrade::onCreate() {
  hub().follow(*this, [this] { checkcan(); });
}

void HeroUpgrade::onEnable() {
  changeskin();
  changeui();
  checkcan();
}

void HeroUpgrade::upgrade() {
  // Comes before spend, so that a press at the last level takes no gold.
  if (data.heroAtLastLevel()) return checkcan();
  if (!spend(Currency::Gold, data.heroupgradecost())) {
    nomoney();
    return checkcan();
  }
  sound.startupgradesuc();
  hud().completeQuest(QuestStep::RaiseHeroLevel);
  // Stored before changeui, which reads the stats and the next cost from data.
  data.herolevel += 1;
  changeui();
  textanistart();
  celebrate();
  checkcan();
}

void HeroUpgrade::nomoney() const { refuse("강화에 필요한 '골드'가 부족합니다"); }

void HeroUpgrade::changeskin() const {
  // The touch sound belongs to opening the tab: onEnable is the one caller.
  sound.starttouch();
  showOnly(skinlist, data.mycostumeindex());
}

void HeroUpgrade::changeui() const {
  // The gold display is redrawn here, so upgrade needs no call of its own after spending.
  hud().changemoneyheropanel();
  mylevel->set(fmt::format("Lv. {}", data.herolevel()));
  magicpowerstat->set(floatText(data.heromagicpower()));
  hpstat->set(changefloat(data.herohp()));
  criperstat->set(changeper2(data.herocriper()));
  cridamagestat->set(changeper(data.herocridamage()));
  addgoldatt->set(changeper(data.heroaddgold()));
  upgradecost->set(changefloat(data.heroupgradecost()));
  progress.set(data.herolevel(), kMaxHeroLevel, fmt::format("{} / {}", data.herolevel(), kMaxHeroLevel));
}

// Hiding the active button also ends its repeat.
void HeroUpgrade::checkcan() const {
  max->show(data.heroAtLastLevel());
  classBookLock->show(!data.heroAtLastLevel());
  upgradebtn->show(!data.heroAtLastLevel());
  // Follows the gold alone, without a look at the cap; upgrade itself turns away a press at the
  // last level.
  canupgradebtn->show(canAfford(Currency::Gold, data.heroupgradecost()));
}

void HeroUpgrade::textanistart() const {
  bump({mylevel, magicpowerstat, hpstat, criperstat, cridamagestat, addgoldatt});
}

}  // namespace torimel
