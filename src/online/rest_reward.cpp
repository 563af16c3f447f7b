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

void RestReward::changerestrewardpanel(float time) {
  const float adrestrewardindex = adsRemoved() ? 2 : 1;
  resttime = std::min(time, kLongestRest);
  const float seconds = std::floor(resttime);
  getgold = resttime * adrestrewardindex * data.stagegold() * data.mytotaladdgold();
  getupgradestone = adrestrewardindex * seconds * static_cast<float>(data.mystage() + 1LL) * 5 * 0.01f;
  gettreasurekey = adrestrewardindex * seconds * 0.003f;
  getsoulstone = std::floor(resttime * adrestrewardindex / 720);
  unpaid_ = true;

  showadrestbtn->show(!adsRemoved());
  restrewardpanel->show();
  showAmounts(changetime(resttime) + " / 최대 20시간", adsRemoved());
}

void RestReward::changerestrewardad() {
  if (!unpaid_ || !showadrestbtn->shown()) return;
  showadrestbtn->hide();
  for (float* amount : {&getgold, &getupgradestone, &gettreasurekey, &getsoulstone}) *amount *= 2;
  showAmounts(changetime(resttime), true);
  bump({restpanelgold, restpanelupgradestone, restpaneltreasurekey, restpanelsoulstone});
}

void RestReward::getrestreward() {
  sound.startget();
  pay();
  hud().changemoneyinstage();
  hub().checknoticeall();
  restrewardpanel->hide();
}

void RestReward::pay() {
  if (!std::exchange(unpaid_, false)) return;
  grant(Currency::Gold, getgold);
  grant(Currency::UpgradeStone, getupgradestone);
  grant(Currency::TreasureKey, gettreasurekey);
  grant(Currency::SoulStone, getsoulstone);
}

void RestReward::showAmounts(std::string time, bool doubled) const {
  const auto write = [&](const Ref<Text>& text, std::string words) {
    text->set(doubled ? "<color=#00FF00>" + words + "</color>" : words);
  };
  write(restpaneltime, std::move(time));
  write(restpanelgold, changefloat(getgold));
  write(restpanelupgradestone, changefloat(getupgradestone));
  write(restpaneltreasurekey, changefloat(gettreasurekey));
  write(restpanelsoulstone, changefloat(getsoulstone));
}

}  // namespace torimel
