// What the game needs of a supplier of rewarded ads. The client is a component of the scene; an ad belongs to
// whoever asked for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/object.h"

namespace torimel {

enum class AdEvent { Loaded, Opening, FailedToShow, EarnedReward, Closed };

// May be called on any thread. Only a failure carries a message.
using AdListener = std::function<void(AdEvent event, std::string message)>;

// One ad, which can be shown once.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  // A load that fails reports nothing.
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AdsClient : public Component {
 public:
  virtual void initialize() = 0;
  virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnit, AdListener listener) = 0;
};

}  // namespace torimel
