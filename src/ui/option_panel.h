// The options: volume, coupons, the two links and the manual save.
#pragma once

#include <array>

#include "platform/widgets/input_field.h"
#include "platform/widgets/slider.h"

namespace torimel {

inline constexpr float kCouponReward = 30000;

class optionpanel final : public Component {
 public:
  Ref<Slider> soundsld;
  Ref<Text> soundtext;
  Ref<InputField> couponinput;
  std::array<Ref<Widget>, 2> couponrewardpanel;

  void changesound() const;
  void checkcoupon() const;
  void getcoupon(int coupon) const;
  void gocafe() const;
  void goreview() const;
  void savedata() const;

 private:
  void onEnable() override;
};

}  // namespace torimel
