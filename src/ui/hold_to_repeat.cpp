/*
 * Ties a button's press and release to a coroutine that calls the stored action, first after the
 * wait and then on each frame.
 */
#include "ui/hold_to_repeat.h"

namespace torimel {
namespace {

constexpr int kFramesBeforeRepeat = 15;

}  // namespace

HoldToRepeat& HoldToRepeat::on(Button& button, std::function<void()> repeated) {
  // The click is copied here, so it must be set before this call.
  auto& hold = button.add<HoldToRepeat>(repeated ? std::move(repeated) : button.click.run);
  button.press = action({}, hold, &HoldToRepeat::press);
  button.release = action({}, hold, &HoldToRepeat::stop);
  return hold;
}

void HoldToRepeat::press() {
  // Ends an earlier repeat first, so that two never run side by side.
  stop();
  start(repeat());
}

Routine HoldToRepeat::repeat() {
  co_await waitFrames(kFramesBeforeRepeat);
  while (true) {
    repeated_();
    co_await nextFrame();
  }
}

}  // namespace torimel
