/*
 * A tap on one of the four ad buttons either pays at once, through a free first use or ad removal,
 * or plays the loaded ad. The kind of reward waits in data.adindex while the ad runs, and the
 * EarnedReward event reads it back to choose what to pay. The buff and the diamonds each set a
 * saved cooldown and start a coroutine that takes a second off it per second. Both coroutines read
 * that saved value, so it has to be written before they start.
 */
#include "online/live/ad_controller.h"

#include "battle/character.h"
#include "online/live/reward_events.h"
#include "online/live/shop.h"
#include "online/rest_reward.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr float kCooldown = 3600, kBuffPower = 2;
constexpr float kPatienceWithClock = 0.5f;

// Whether this is the one use that comes without an ad.
bool takeFreeUse(Saved<int>& uses, QuestStep step) {
  // The count is saved, so the free use comes once per save and not once per session.
  if (uses() >= 1) return false;
  uses = 1;
  hud().completeQuest(step);
  return true;
}

}  // namespace

void AdController::onStart() {
  showBuffMarkers(data.buffpower() == kBuffPower);
  client->initialize();
  CreateAndLoadRewardedAd();
  // The server clock starts the countdowns once it has taken off the time away. They do not wait long for it,
  // or a clock out of reach would leave the buff on, and the diamonds out, for good.
  after(kPatienceWithClock, [this] {
    // A countdown that is already running is left alone, since a restart takes a second off before
    // its first wait.
    if (!buffCountdown_.running()) startbufcooltimecor();
    if (!diamondCountdown_.running()) startdiacooltimecor();
  });
}

void AdController::CreateAndLoadRewardedAd() {
  // The ad's callback only queues the event, and handle does the work when the queue runs it. The
  // Ref is tested at that point because the controller may be gone by then.
  const auto enqueue = [self = Ref(*this)](AdEvent event, std::string message) {
    platform().events.post([self, event, message = std::move(message)] {
      if (self) self->handle(event, message);
    });
  };
  rewardedAd = client->createRewardedAd(platform().settings.adUnit, enqueue);
  rewardedAd->load();
}

void AdController::UserChoseToWatchAd(Reward reward) {
  // The event for an earned reward does not say which reward it was, so the choice has to be
  // stored before the ad is shown.
  data.adindex = static_cast<int>(reward);
  if (rewardedAd->isLoaded()) return rewardedAd->show();
  toast("광고가 아직 로드되지 않았습니다. 잠시후 다시 시도 해주세요");
  CreateAndLoadRewardedAd();
}

void AdController::handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded: return logging::info("HandleRewardedAdLoaded event received");
    case AdEvent::Opening: return logging::info("HandleRewardedAdOpening event received");
    case AdEvent::FailedToShow:
      return logging::warning("HandleRewardedAdFailedToShow event received with message: {}", message);
    case AdEvent::EarnedReward: return HandleUserEarnedReward();
    case AdEvent::Closed:
      logging::info("HandleRewardedAdClosed event received");
      return CreateAndLoadRewardedAd();
  }
}

void AdController::HandleUserEarnedReward() {
  sound.startget();
  switch (static_cast<Reward>(data.adindex())) {
    case Reward::Buff: return payBuff();
    case Reward::Diamonds: return payDiamonds();
    case Reward::Rest: return RestReward::Instance().changerestrewardad();
    case Reward::Attendance: return eventcnfcprpanel::Instance().getrewardad(data.adcnfcprindex());
  }
}

void AdController::showbuffad() {
  sound.starttouch();
  // The free use is tried before ad removal is looked at, so the quest step is completed for a
  // player without ads too.
  if (takeFreeUse(data.buffadcount, QuestStep::WatchBuffAd)) return payBuff();
  adsRemoved() ? startbufcooltimecor() : UserChoseToWatchAd(Reward::Buff);
}

void AdController::showdiaad() {
  sound.starttouch();
  // The wait holds with ad removal as well: 300 diamonds an hour at most, with or without an ad.
  if (data.addiacooltime() > 0) return shoppanel::Instance().checkdiashop();
  if (takeFreeUse(data.diaadcount, QuestStep::WatchDiamondAd) || adsRemoved()) return payDiamonds();
  UserChoseToWatchAd(Reward::Diamonds);
}

void AdController::showrestad() {
  sound.starttouch();
  adsRemoved() ? RestReward::Instance().changerestrewardad() : UserChoseToWatchAd(Reward::Rest);
}

void AdController::showcnfcprad(int day) {
  sound.starttouch();
  if (adsRemoved()) return eventcnfcprpanel::Instance().getrewardad(day);
  data.adcnfcprindex = day;
  UserChoseToWatchAd(Reward::Attendance);
}

void AdController::payBuff() {
  data.adbuffcooltime = kCooldown;
  startbufcooltimecor();
}

void AdController::payDiamonds() {
  data.diamond += kAdDiamonds;
  hud().changemoneyinshoppanel();
  data.addiacooltime = kCooldown;
  startdiacooltimecor();
}

void AdController::startbufcooltimecor() {
  // Only one countdown may run, as two would each take off a second and the hour would pass in
  // half the time.
  buffCountdown_.cancel();
  buffCountdown_ = start(buffcooltimecor());
}

void AdController::startdiacooltimecor() {
  diamondCountdown_.cancel();
  diamondCountdown_ = start(diacooltimecor());
}

void AdController::showBuffMarkers(bool shown) const {
  for (const auto& marker : {onbuffinstage, onbuffincha, onbuffinbuffpanel}) marker->show(shown);
}

void AdController::setBuff(bool on) const {
  data.buffpower = on ? kBuffPower : 1;
  character().setattackspeed();
  hud().changeinfo();
  buffpanel::Instance().checkadskip();
}

// With ad removal there is nothing to count, and the buff stays on.
Routine AdController::buffcooltimecor() {
  // With no seconds left and no ad removal, the loop is skipped and the buff goes straight off
  // again, which clears one left on in the save.
  setBuff(true);
  while (data.adbuffcooltime() > 0 && !adsRemoved()) {
    // The second comes off before the wait: 3600 shows as 3599 at once, and the pass that reaches
    // 0 still waits its second.
    countDown(data.adbuffcooltime, 1);
    if (openPanel() == Panel::Buff)
      buffpanel::Instance().cooltimetext->set(changetime(data.adbuffcooltime()));
    co_await waitSeconds(1);
  }
  // Zeroed before setBuff, because checkadskip judges the buff by these seconds and not by
  // buffpower. Ad removal can end the loop with some left.
  data.adbuffcooltime = 0;
  setBuff(adsRemoved());
}

Routine AdController::diacooltimecor() {
  while (data.addiacooltime() > 0) {
    countDown(data.addiacooltime, 1);
    if (openPanel() == Panel::Shop) shoppanel::Instance().checkdiashop();
    co_await waitSeconds(1);
  }
  data.addiacooltime = 0;
  shoppanel::Instance().checkdiashop();
}

void buffpanel::checkadskip() const {
  // This also sets the marks outside the panel, so they agree with it whenever it is opened.
  const bool on = adsRemoved() || data.adbuffcooltime() > 0;
  cooltimetext->set(adsRemoved() ? "자동적용" : on ? changetime(data.adbuffcooltime()) : "");
  showbtn->show(!on);
  onbtn->show(on);
  AdController::Instance().showBuffMarkers(on);
}

}  // namespace torimel
