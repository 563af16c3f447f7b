// A line of the feed or a damage number: a pooled text that stays for one second.
#pragma once

#include "platform/pool.h"
#include "platform/widgets/text.h"

namespace torimel {

class PassingText final : public Pooled {
 public:
  explicit PassingText(Text& text) : text(text) {}

  Ref<Text> text;

  void show(std::string line) {
    text->set(std::move(line));
    framesLeft_ = kFramesPerSecond;
    object().show();
  }

 private:
  void update() override {
    if (--framesLeft_ == 0) release();
  }

  int framesLeft_ = 0;
};

}  // namespace torimel
