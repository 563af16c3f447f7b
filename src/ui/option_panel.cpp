/*
 * Runs the options screen. Moving the slider saves and applies the volume at once. A coupon takes
 * two steps: checkcoupon() finds the code's index and shows the reward panel of that index, then
 * getcoupon() pays and marks it used. The links and the manual save answer with a toast when they
 * fail.
 */
#include "ui/option_panel.h"

#include "platform/platform.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

void openLink(const std::string& address) {
  if (address.empty()) return toast("연결할 주소가 설정되어 있지 않습니다");
  if (!platform().openUrl(address)) toast("브라우저를 열 수 없습니다");
}

}  // namespace

void optionpanel::onEnable() {
  for (const auto& reward : couponrewardpanel) reward->hide();
  couponinput->setText("");
  // The slider must take the saved volume first, because changesound() saves whatever the slider
  // holds.
  soundsld->set(data.bgmsound() / kFullVolume);
  changesound();
}

void optionpanel::changesound() const {
  soundtext->set(changeper(soundsld->value()));
  data.setVolumes(soundsld->value() * kFullVolume);
  sound.changesound();
}

void optionpanel::checkcoupon() const {
  const std::string entered = couponinput->text();
  couponinput->setText("");
  const auto& codes = platform().settings.couponCodes;
  const auto coupon = static_cast<int>(std::ranges::find(codes, entered) - codes.begin());
  // An index equal to the number of codes means that none matched.
  if (entered.empty() || coupon == std::ssize(codes)) return toast("존재하지 않는 쿠폰번호입니다");
  if (data.couponindex[coupon]() != 0) return toast("이미 획득한 쿠폰번호입니다");
  couponrewardpanel[coupon]->show();
}

void optionpanel::getcoupon(int coupon) const {
  couponrewardpanel[coupon]->hide();
  // Checked again here, so that a second press on the reward pays nothing.
  if (data.couponindex[coupon]() != 0) return;
  sound.startget();
  data.couponindex[coupon] = 1;
  data.diamond += kCouponReward;
  hud().changemoneyinstage();
  hub().online.saveSoon();
}

void optionpanel::gocafe() const { openLink(platform().settings.communityAddress); }

void optionpanel::goreview() const { openLink(platform().settings.reviewAddress); }

void optionpanel::savedata() const {
  sound.starttouch();
  toast(hub().online.saveall() ? "수동저장 완료" : "저장에 실패하였습니다");
}

}  // namespace torimel
