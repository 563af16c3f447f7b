#include "online/rest_reward.h"

#include "online/live/ad_controller.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr float kLongestRest = 72000;

}  // namespace

// The reward is paid in the step that counts the time away, so that no way of ending the game can lose it:
// the panel says what was earned, and the claim closes it.
void RestReward::changerestrewardpanel(float time) {
  const float adrestrewardindex = adsRemoved() ? 2 : 1;
  resttime = std::min(time, kLongestRest);
  const float seconds = std::floor(resttime);
  getgold = resttime * adrestrewardindex * data.stagegold() * data.mytotaladdgold();
  getupgradestone = adrestrewardindex * seconds * static_cast<float>(data.mystage() + 1LL) * 5 * 0.01f;
  gettreasurekey = adrestrewardindex * seconds * 0.003f;
  getsoulstone = std::floor(resttime * adrestrewardindex / 720);
  paid_ = {};
  pay();

  showadrestbtn->show(!adsRemoved());
  restrewardpanel->show();
  showAmounts(changetime(resttime) + " / 최대 20시간", adsRemoved());
}

// The ad pays the same again.
void RestReward::changerestrewardad() {
  if (!restrewardpanel->shown() || !showadrestbtn->shown()) return;
  showadrestbtn->hide();
  for (float* amount : {&getgold, &getupgradestone, &gettreasurekey, &getsoulstone}) *amount *= 2;
  pay();
  showAmounts(changetime(resttime), true);
  bump({restpanelgold, restpanelupgradestone, restpaneltreasurekey, restpanelsoulstone});
}

void RestReward::getrestreward() {
  sound.startget();
  hud().changemoneyinstage();
  hub().checknoticeall();
  restrewardpanel->hide();
}

// Pays what the amounts have grown by since they were last paid. Keys are counted whole, so a doubled reward
// pays the keys that the whole doubled amount holds.
void RestReward::pay() {
  grant(Currency::Gold, difference(getgold, paid_.gold));
  grant(Currency::UpgradeStone, difference(getupgradestone, paid_.upgradestone));
  grant(Currency::TreasureKey, difference(std::floor(gettreasurekey), std::floor(paid_.treasurekey)));
  grant(Currency::SoulStone, difference(getsoulstone, paid_.soulstone));
  paid_ = {getgold, getupgradestone, gettreasurekey, getsoulstone};
}

void RestReward::showAmounts(std::string time, bool doubled) const {
  const auto write = [&](const Ref<Text>& text, std::string words) {
    text->set(doubled ? "<color=#00FF00>" + words + "</color>" : words);
  };
  write(restpaneltime, std::move(time));
  write(restpanelgold, changefloat(getgold));
  write(restpanelupgradestone, changefloat(getupgradestone));
  // Keys are paid whole, and a rounded part of one would show a key that is not paid.
  write(restpaneltreasurekey, changefloat(std::floor(gettreasurekey)));
  write(restpanelsoulstone, changefloat(getsoulstone));
}

}  // namespace torimel
