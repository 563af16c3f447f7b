// A box that answers the pointer. Its looks are its children, which sink while it is held.
#pragma once

#include "platform/widgets/widget.h"

namespace torimel {

class Button final : public Widget {
 public:
  Button(Layout layout, Action click) : Widget(layout), click(std::move(click)) {}

  // Runs after `release`, if the pointer came up on the button while it was still shown.
  Action click;
  // Every press is followed by its release, also when the button was hidden or scrolled away meanwhile.
  std::function<void()> press, release;

  bool held() const { return held_; }
  std::string_view controlName() const override { return click.name; }

  void onPress(Vec2) override {
    held_ = true;
    if (press) press();
  }
  void onRelease(bool clicked) override {
    held_ = false;
    if (release) release();
    if (clicked) click();
  }

 private:
  bool sunk() const override { return held_; }

  bool held_ = false;
};

}  // namespace torimel
