// The dialog in which the player chooses how many tickets a sweep is to take.
#pragma once

#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "store/saved.h"

namespace torimel {

struct SweepDialog {
  Ref<Widget> root;
  Ref<Text> title, count, reward;
  Ref<Slider> slider;
  int clearcount = 0;

  // Opens with every ticket chosen.
  void open(int tickets);
  void readSlider(int tickets);
  // Closes the dialog and takes the chosen tickets. It fails if the dialog was not open or they are not
  // there.
  [[nodiscard]] bool confirm(Saved<int>& tickets) const;
};

}  // namespace torimel
