// Press and hold on an upgrade button: after a short wait the action runs once a frame, until the release or
// until the panel finds the next one impossible and hides the button. A short tap acts once, through the
// click.
#pragma once

#include "platform/widgets/button.h"

namespace torimel {

// Sits on the button, so hiding the button or its panel also ends the repeat.
class HoldToRepeat final : public Component {
 public:
  // Makes `button` repeat `repeated`, or its own click if that is left out.
  static HoldToRepeat& on(Button& button, std::function<void()> repeated = {});

  explicit HoldToRepeat(std::function<void()> repeated) : repeated_(std::move(repeated)) {}

  void stop() { stopRoutines(); }

 private:
  void press();
  Routine repeat();

  std::function<void()> repeated_;
};

}  // namespace torimel
