#include "platform/ad_screen.h"

#include "platform/platform.h"

namespace torimel {

class AdScreen::Ad final : public RewardedAd {
 public:
  Ad(AdScreen& screen, AdListener listener) : screen_(screen), listener_(std::move(listener)) {}

  void load() override {
    loaded_ = screen_->networkIsUp();
    if (loaded_) listener_(AdEvent::Loaded, {});
  }

  bool isLoaded() const override { return loaded_; }

  void show() override {
    if (!std::exchange(loaded_, false)) return listener_(AdEvent::FailedToShow, "the ad is not loaded");
    screen_->listener_ = listener_;
    screen_->start(screen_->play());
  }

 private:
  Ref<AdScreen> screen_;
  AdListener listener_;
  bool loaded_ = false;
};

std::unique_ptr<RewardedAd> AdScreen::createRewardedAd(const std::string& /*adUnit*/, AdListener listener) {
  return std::make_unique<Ad>(*this, std::move(listener));
}

void AdScreen::close() {
  stopRoutines();
  card->hide();
  if (const auto listener = std::exchange(listener_, {})) listener(AdEvent::Closed, {});
}

Routine AdScreen::play() {
  card->show();
  listener_(AdEvent::Opening, {});
  for (int left = kSeconds; left > 0; --left) {
    showCountdown(left);
    co_await waitSeconds(1);
  }
  // The reward is handed over to the frame loop, which pays it as the next step begins. The card says it was
  // received only once it has been, so that the game is never closed on a reward that it claims to have paid.
  listener_(AdEvent::EarnedReward, {});
  platform().events.post([self = Ref(*this)] {
    if (self && self->listener_) self->showCountdown(0);
  });
}

}  // namespace torimel
