// The rewarded ads and their four rewards, with the hour of the buff and the hour's wait for the ad diamonds.
// The controller owns the one ad that is kept loaded.
#pragma once

#include "platform/ads.h"
#include "platform/singleton.h"
#include "platform/widgets/text.h"
#include "store/data_controller.h"

namespace torimel {

inline constexpr float kAdDiamonds = 300;

inline bool adsRemoved() { return data.adskipindex() != 0; }

inline void countDown(Saved<float>& cooldown, float seconds) {
  cooldown = cooldown() > seconds ? cooldown() - seconds : 0;
}

class AdController final : public Singleton<AdController> {
 public:
  Ref<AdsClient> client;
  // The marks of a running buff.
  Ref<Object> onbuffinstage, onbuffincha, onbuffinbuffpanel;

  void showbuffad();
  void showdiaad();
  void showrestad();
  void showcnfcprad(int day);

  // Each counts on from its saved seconds, in place of the countdown that runs.
  void startbufcooltimecor();
  void startdiacooltimecor();

  void showBuffMarkers(bool shown) const;

 private:
  // What adindex holds.
  enum class Reward { Buff, Diamonds, Rest, Attendance };

  void onStart() override;
  void CreateAndLoadRewardedAd();
  void UserChoseToWatchAd(Reward reward);
  void handle(AdEvent event, const std::string& message);
  void HandleUserEarnedReward();

  void payBuff();
  void payDiamonds();
  void setBuff(bool on) const;
  Routine buffcooltimecor();
  Routine diacooltimecor();

  std::unique_ptr<RewardedAd> rewardedAd;
  Timer buffCountdown_, diamondCountdown_;
};

class buffpanel final : public Singleton<buffpanel> {
 public:
  Ref<Widget> showbtn, onbtn;
  Ref<Text> cooltimetext;

  void checkadskip() const;

 private:
  void onEnable() override { checkadskip(); }
};

}  // namespace torimel
