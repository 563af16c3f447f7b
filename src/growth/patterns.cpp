/*
 * Spends a magic stone to raise one random pattern, and sells a reset that clears the levels and
 * sets the stones anew. The patterns are saved as levels, and the texts and the attack speed are
 * refreshed after a level is stored. The reset goes through a confirmation: gosurereset shows the
 * stones to expect, and surereset computes them again when it pays out.
 */
#include "growth/patterns.h"

#include "battle/character.h"
#include "platform/random.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr int kAttackSpeedPattern = 2;

// One stone for each stage past the first: a highest stage of 57 gives 56. The max lifts a stage
// of 0 to 1, so the result is not negative.
float stonesAfterReset() { return static_cast<float>(std::max(data.maxstage(), 1) - 1); }

}  // namespace

void PatternUpgrade::onCreate() {
  hub().follow(*this, [this] { checkcan(); });
}

void PatternUpgrade::onEnable() {
  changeui();
  checkcan();
}

void PatternUpgrade::upgrade() {
  if (!spend(Currency::MagicStone, 1)) {
    cantupgrade();
    return checkcan();
  }
  sound.startupgradesuc();
  hud().completeQuest(QuestStep::UpgradePattern);
  hud().changemoneyheropanel();
  // Rolled after the payment, with equal chances and no regard to the current levels.
  const int n = rulesRandom.below(kPatterns);
  data.patterun[n].level += 1;
  // One pattern changed, so the others are left alone.
  changeuiindex(n);
  checkcan();
}

void PatternUpgrade::cantupgrade() const { toast("강화에 필요한 '신비의 돌'이 부족합니다"); }

void PatternUpgrade::gosurereset() const {
  sound.starttouch();
  refund->set(changefloat(stonesAfterReset()));
  sureresetpanel->show();
}

void PatternUpgrade::surereset() {
  // Closes the question whether or not the diamonds suffice.
  sureresetpanel->hide();
  if (spend(Currency::Diamond, kPatternResetPrice)) {
    sound.startmake();
    for (PatternKeys& pattern : data.patterun) pattern.level = 0;
    // Assigned, not added: stones still in hand are replaced by the total. Adding would count them
    // twice.
    data.magicstone = stonesAfterReset();
    // Needed here because changeui writes texts and, unlike changeuiindex, leaves the attack speed
    // alone.
    character().setattackspeed();
  } else {
    refuse("초기화에 필요한 '다이아'가 부족합니다");
  }
  changeui();
  checkcan();
  hud().changemoneyinstage();
}

void PatternUpgrade::changeui() const {
  hud().changemoneyheropanel();
  for (int n = 0; n < kPatterns; ++n) writeTexts(n);
}

void PatternUpgrade::changeuiindex(int n) const {
  writeTexts(n);
  bump({patterun[n].level, patterun[n].power});
  patterun[n].patternupgrade();
  // The character is told after the new level is stored, and just for the pattern that concerns
  // its speed.
  if (n == kAttackSpeedPattern) character().setattackspeed();
}

void PatternUpgrade::writeTexts(int n) const {
  const Pattern& shown = patterun[n];
  shown.level->set(fmt::format("{} (Lv. {})", shown.name, data.patterun[n].level()));
  shown.power->set(fmt::format("{} {}", shown.stat, changeper(data.patterun[n].power())));
}

void PatternUpgrade::checkcan() const {
  canupgradebtn->show(canAfford(Currency::MagicStone, 1));
  canreset->show(canAfford(Currency::Diamond, kPatternResetPrice));
}

}  // namespace torimel
