// What a frame of the late game's fight costs, against a yardstick that is drawn in turn with it by the same
// renderer: the four layers of that stage's backdrop, each blended over every pixel.

#include <numeric>

#include "battle/world.h"
#include "content/screens/stage_view.h"
#include "game/measurements.h"
#include "platform/painter.h"
#include "playtest/sample_saves.h"
#include "report.h"
#include "store/data_controller.h"

namespace torimel {
namespace {

constexpr int kFrames = 30 * kFramesPerSecond;

// A band, unlike a picture, keeps its clear margins, and is never taken for opaque.
void paintFourLayers(Painter& painter) {
  for (int layer = BackGroundController::kLayers - 1; layer >= 0; --layer)
    painter.band(stageBackdrop(data.mystage(), layer), painter.visibleArea(), 0);
}

double meanOf(std::span<const double> values) {
  return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

}  // namespace

bool measureBattleFrame() {
  Playtest playtest;
  loadSample(playtest, "late");
  // One screen would not keep the rasters of both.
  Screen screen(kScreenWidth, kScreenHeight), twin(kScreenWidth, kScreenHeight);
  std::vector<double> frames, yardsticks;
  for (int frame = 0; frame < kFrames; ++frame) {
    const Stopwatch battle(CLOCK_THREAD_CPUTIME_ID);
    playtest.frames(1);
    playtest.game().draw(screen);
    frames.push_back(battle.milliseconds());

    const Stopwatch layers(CLOCK_THREAD_CPUTIME_ID);
    twin.draw(twin.size(), paintFourLayers);
    yardsticks.push_back(layers.milliseconds());
  }
  std::ranges::sort(frames);
  std::ranges::sort(yardsticks);
  const double busy = meanOf(std::span(frames).last(kFrames / 10)), yardstick = yardsticks[kFrames / 2];
  return report(
      busy <= 3 * yardstick,
      fmt::format("a busy battle frame: {:.2f} times four full-screen layers (at most 3); the busiest "
                  "tenth {:.1f} ms, all frames {:.1f} ms, the layers {:.1f} ms",
                  busy / yardstick, busy, meanOf(frames), yardstick));
}

}  // namespace torimel
