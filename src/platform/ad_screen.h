// The game's own ads: a full-screen card with a countdown. It reports the reward when the countdown ends,
// says so once the report has reached the frame loop, and stays until it is closed.
#pragma once

#include "platform/ads.h"
#include "platform/widgets/widget.h"

namespace torimel {

// Sits on an object that is always shown, apart from its card.
class AdScreen final : public AdsClient {
 public:
  static constexpr int kSeconds = 5;

  Ref<Widget> card;
  // Hears the seconds that are left, down to 0.
  std::function<void(int seconds)> showCountdown;
  // No ad loads while this is false.
  std::function<bool()> networkIsUp;

  void initialize() override { card->hide(); }
  std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnit, AdListener listener) override;
  void close();

 private:
  class Ad;

  Routine play();

  // Of the ad that is showing.
  AdListener listener_;
};

}  // namespace torimel
