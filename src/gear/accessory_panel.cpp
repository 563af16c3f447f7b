/*
 * Shows one accessory at a time and carries out its enhancement and transcendence. A try goes
 * through checkupgradeace to upgradeace, which pays, rolls and stores the result at once;
 * upgradecor then only plays the wait before showresultupgrade tells it. In between, untold_ holds
 * the outcome, which bars a second try and lets an early exit still report it. changeuiacepanel
 * redraws the whole panel, while showOffers renews only what depends on the player's stocks.
 */
#include "gear/accessory_panel.h"

#include "battle/character.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// The bar moves by a fixed step a frame, so it takes about a hundred frames and its duration
// follows the frame rate.
constexpr float kBarStep = 0.01f, kShineSeconds = 1;
constexpr const char* kNoProtectionStones = "하락방지에 필요한 '레드스톤'이 부족합니다";

bool canPayProtection(int accessory) {
  return canAfford(Currency::AceSafeStone, data.ace[accessory].safecost.stored());
}

bool canPayTry(int accessory) {
  return canAfford(Currency::AceUpgradeStone, data.ace[accessory].upgradecost.stored());
}

// From level 31 the chance is below zero, and a try could only take the stones.
bool canSucceed(int accessory) { return data.ace[accessory].upgradeper.stored() > 0; }

bool offersTry(int accessory) { return canSucceed(accessory) && canPayTry(accessory); }

std::string headline(const std::string& name, Enhancement outcome) {
  return name + (outcome == Enhancement::Raised ? " 강화 성공 !" : " 강화 실패 !");
}

// Meant for failed tries only: a raised outcome would get the text for a kept level.
const char* failureNotice(Enhancement outcome) {
  if (outcome == Enhancement::Protected) return "하락방지 적용완료 (레벨유지)";
  return outcome == Enhancement::Dropped ? "하락방지 적용안함 (레벨하락)" : "하락방지 적용안함 (레벨유지)";
}

}  // namespace

void acepanel::onCreate() {
  hub().follow(*this, [this] { showOffers(); });
}

// A question left open when the panel closed would now be about another accessory.
void acepanel::onEnable() {
  for (const RandomStat& stat : randomstat) stat.sure->hide();
  perpanel->hide();
  // Set directly, because onoffsafe would flip the present state and play the touch sound.
  setProtection(false);
  tapacepanel(0);
}

void acepanel::tapacepanel(int index) {
  sound.starttouch();
  data.aceinfoindex = index;
  changeuiacepanel();
}

void acepanel::changeuiacepanel() {
  const int accessory = shown();
  const AccessoryKeys& ace = data.ace[accessory];
  for (int n = 0; n < kAccessories; ++n) {
    tiles[n].ontap->show(n == accessory);
    tiles[n].unowned->show(!ownsAccessory(n));
    const auto level = static_cast<float>(data.ace[n].level.stored());
    tiles[n].level->set(ownsAccessory(n) ? "+" + changefloat2(level) : "");
  }
  lockpanel->show(!ownsAccessory(accessory));
  craftable->show(accessory < kCraftableAccessories);
  uncraftable->show(accessory >= kCraftableAccessories);

  portray(info, accessory);
  infoaceeffectname->set(look(accessory).effectName);
  infoaceeffectname->setIcon(look(accessory).effectIcon);
  infoaceeffectpower->set(changeper(ace.effectpower.stored()));
  infoacemagicpower->set(changefloat(ace.magicpower.stored()));
  infoaceupgradecost->set(changefloat(ace.upgradecost.stored()));
  safecount->set(heldAndNeeded(data.acesafestone, ace.safecost.stored()));
  upgradeper->set("성공확률 : " + changeper(ace.upgradeper.stored()));

  const bool transcending = awaitsTranscendence(accessory);
  upgradebtn->show(!transcending);
  chdnjfbtn->show(transcending);
  canupgradebtn->show(offersTry(accessory));
  if (transcending) checkcanchdnjf();
  // Protection may have been switched on for a cheaper accessory or before the last payment. As it
  // is on here, onoffsafe skips its refusal and simply switches it off.
  if (safeindex_ && !canPayProtection(accessory)) onoffsafe();

  refreshRandomStats();
  hud().changemoneyinacepanel();
}

// The dungeons pay stones while the panel is open. Showing them must not end a held reroll.
void acepanel::showOffers() const {
  const int accessory = shown();
  canupgradebtn->show(offersTry(accessory));
  safecount->set(heldAndNeeded(data.acesafestone, data.ace[accessory].safecost.stored()));
  if (awaitsTranscendence(accessory)) checkcanchdnjf();
  for (const RandomStat& stat : randomstat) stat.can->show(canAfford(Currency::Dice, kDicePerReroll));
}

void acepanel::portray(const AccessoryPortrait& portrait, int accessory) const {
  const AccessoryKeys& ace = data.ace[accessory];
  portrait.picture->picture = look(accessory).picture;
  portrait.name->set(look(accessory).name);
  portrait.level->set(fmt::format("+ {}", ace.level.stored()));
  // Lights as many stars from the first as there are transcendences: 2 light stars 0 and 1.
  for (int k = 0; const auto& star : portrait.stars) star->show(k++ < ace.chdnjflevel());
}

void acepanel::onoffsafe() {
  sound.starttouch();
  // Only switching on needs the stones, so protection can still be switched off when none are
  // left.
  if (!safeindex_ && !canPayProtection(shown())) return toast(kNoProtectionStones);
  setProtection(!safeindex_);
}

void acepanel::setProtection(bool on) {
  safeindex_ = on;
  safeonoff->show(on);
  safetext->set(on ? "사용중" : "사용안함");
}

// A try without protection can cost a level, so it is confirmed first, while a protected one
// starts at once.
void acepanel::checkupgradeace() { safeindex_ ? upgradeace() : sureupgrade->show(); }

void acepanel::upgradeace() {
  const int accessory = shown();
  const AccessoryKeys& ace = data.ace[accessory];
  // Hidden before the checks, so that the question is closed whichever way this method returns.
  sureupgrade->hide();
  // An untold outcome means that the last try is still playing. Going on would take the stones
  // again and overwrite that outcome.
  if (untold_) return;
  if (!ownsAccessory(accessory) || awaitsTranscendence(accessory)) return changeuiacepanel();
  if (!canPayTry(accessory)) return noupgrade();
  if (safeindex_ && !canPayProtection(accessory)) return refuse(kNoProtectionStones);

  sound.starttouch();
  countAccessoryTry();
  // Both costs must be taken before enhance runs, because it works out the stored costs anew and
  // `ace` refers to those same values. For an owned accessory at level 10 the try costs 910, but
  // after a raise the same field reads 1000.
  data.aceupgradestone -= ace.upgradecost.stored();
  if (safeindex_) data.acesafestone -= ace.safecost.stored();
  // The new level is already stored here, so cutting the animation short cannot change or lose the
  // result.
  untold_ = {accessory, enhance(accessory, safeindex_)};

  hud().changemoneyinacepanel();
  upgradeaceimage->picture = look(accessory).picture;
  upgradeacepanel->show();
  start(upgradecor());
}

Routine acepanel::upgradecor() {
  const std::array stages{firstupgradepanel, shineupgradepanel, resultupgradepanel};
  showOnly(stages, 0);
  for (upgradepanelsld->set(0); upgradepanelsld->value() < 1;) {
    upgradepanelsld->set(upgradepanelsld->value() + kBarStep);
    co_await nextFrame();
  }
  showOnly(stages, 1);
  co_await waitSeconds(kShineSeconds);
  showOnly(stages, 2);
  showresultupgrade();
}

void acepanel::showresultupgrade() {
  // Takes the outcome and clears it in one step, which allows the next try. It must be set on
  // entry: upgradecor runs only after upgradeace has set it, and exitresuiltupgrade tests it
  // first.
  const auto [accessory, outcome] = *std::exchange(untold_, {});
  const bool raised = outcome == Enhancement::Raised;
  raised ? sound.startupgradeacesuc() : sound.startupgradefail();
  resultsuccess->show(raised);
  resultfail->show(!raised);
  const AccessoryPortrait& portrait = raised ? success : fail;
  portray(portrait, accessory);
  portrait.name->set(headline(look(accessory).name, outcome));
  if (!raised) failnotice->set(failureNotice(outcome));

  // Accessory 0 has one of the two speed effects, so the character has to take over its new value.
  if (accessory == 0) character().setattackspeed();
  notices().changemytotalpower();
  hud().changemoneyinacepanel();
}

void acepanel::exitresuiltupgrade() {
  sound.starttouch();
  // The panel is closing before the result has shown, so a toast tells it.
  if (untold_) {
    // The routine has to stop first, or it would later reach showresultupgrade with no outcome
    // left to read. The toast comes before that call for the same reason, since the call clears
    // untold_.
    stopRoutines();
    toast(headline(look(untold_->accessory).name, untold_->outcome));
    showresultupgrade();
  }
  upgradeacepanel->hide();
  changeuiacepanel();
}

void acepanel::exitsureupgrade() const {
  sound.starttouch();
  sureupgrade->hide();
}

void acepanel::noupgrade() const {
  // A chance of zero or less is named before the missing stones, so the player is not sent to
  // gather stones for a try that cannot succeed.
  refuse(canSucceed(shown()) ? "강화에 필요한 '장신구강화석'이 부족합니다" : "더 이상 강화할 수 없습니다");
}

void acepanel::checkcanchdnjf() const {
  const AccessoryPrice price = transcendencePrice(shown());
  chdnjfstonecostcount->set(price.stonesText());
  chdnjfneedname->set(look(shown()).materialName);
  chdnjfneedcount->setIcon(look(shown()).materialIcon);
  chdnjfneedcount->set(price.materialText());
  canchdnjfbtn->show(price.affordable());
}

void acepanel::chdnjface() {
  const int accessory = shown();
  // The state is tested again before paying, so a press that comes too late only redraws the panel
  // and takes nothing.
  if (!ownsAccessory(accessory) || !awaitsTranscendence(accessory)) return changeuiacepanel();
  if (!transcendencePrice(accessory).pay()) return nochdnjf();
  sound.startupgradesuc();
  // One more transcendence ends the halt: at level 5 the count goes from 0 to 1, and the redraw
  // below brings the enhancement button back. The stored powers and costs do not depend on this
  // count, so setacestat is not needed.
  data.ace[accessory].chdnjflevel += 1;
  toast(fmt::format("'{}' 를 초월하였습니다", look(accessory).name));
  changeuiacepanel();
}

void acepanel::nochdnjf() const { refuse("초월에 필요한 '초월재료'가 부족합니다"); }

}  // namespace torimel
