#include "app/frame_loop.h"

#include "platform/log.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr Clock::duration kStep = Clock::duration(1s) / kFramesPerSecond;
// Time lost beyond this, as when the machine has slept, is not caught up.
constexpr Clock::duration kLongestLag = 2s;
// While nobody is watching, steps are taken in batches, and the picture is renewed seldom or never.
constexpr Clock::duration kRestingBatch = 500ms, kRestingPicture = 1s, kAwakeAfterInput = 1s;

}  // namespace

void runFrameLoop(Game& game, Window& window) {
  Clock::time_point nextStep = Clock::now(), lastInput = nextStep, lastPicture;
  bool pictureComplete = false, everComplete = false;
  while (!platform().quitWanted) {
    const bool resting = window.hidden() ||
                         (scene().resting && pictureComplete && Clock::now() - lastInput > kAwakeAfterInput);
    const auto idle = nextStep + (resting ? kRestingBatch : 0s) - Clock::now();
    if (window.pump(std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(idle))))
      lastInput = Clock::now();

    const Clock::time_point now = Clock::now();
    if (now < nextStep) continue;
    for (nextStep = std::max(nextStep, now - kLongestLag); nextStep <= now; nextStep += kStep) game.step();

    if (window.hidden() || (resting && now - lastPicture < kRestingPicture)) continue;
    pictureComplete = game.draw(window.screen(), Screen::Pace::Prompt);
    if (pictureComplete && !std::exchange(everComplete, true)) logging::info("The title is on the screen");
    lastPicture = now;
  }
}

}  // namespace torimel
