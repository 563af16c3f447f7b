// The curtain that hides a change of place, and the first moments of the scene.
#pragma once

#include "platform/widgets/widget.h"

namespace torimel {

// Sits on the widget that it shows.
class Curtain final : public Component {
 public:
  static constexpr float kSeconds = 0.5f;

  // Covers the field at once, and has faded away after kSeconds.
  void drop() { object().reshow(); }

 private:
  void onEnable() override { start(offnextstagepanel()); }

  Routine offnextstagepanel() {
    constexpr int kFadeFrames = 12;
    Color& tint = object().asWidget()->tint;
    tint.a = 1;
    co_await waitFrames(framesFor(kSeconds) - kFadeFrames + 1);
    for (int left = kFadeFrames - 1; left > 0; --left) {
      tint.a = static_cast<float>(left) / kFadeFrames;
      co_await nextFrame();
    }
    object().hide();
  }
};

}  // namespace torimel
