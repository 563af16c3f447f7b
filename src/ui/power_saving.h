// The power-saving screen: it counts the time spent on it and shows what the stage has paid meanwhile.
#pragma once

#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"

namespace torimel {

// Sits on the screen's root, so that it runs exactly while the screen shows.
class PowerSaving final : public Component {
 public:
  Ref<Slider> wjfwjsmodesld;
  Ref<Text> wjfwjstime, wjfwjsgold, wjfwjsupgradestone, wjfwjstreasurekey, wjfwjseqcount,
      wjfwjssoulstonecount;

  void changewjfwjsmodesld() const;

 private:
  void onEnable() override;
  void onDisable() override;
  Routine wjfwjscor();
  void changeuiwjfwjsmode() const;
};

}  // namespace torimel
