// A framed picture of a stage: its monster, alive, before its backdrop.
#pragma once

#include "platform/widgets/image.h"

namespace torimel {

class StageView final : public Widget {
 public:
  // `zoom` is canvas pixels to an art pixel of the monster.
  StageView(Layout layout, float zoom);

  void showStage(int stage);

 private:
  void draw(Painter& painter) const override;

  Ref<Stage> figure_;
  int stage_ = 0;
};

// A layer of the backdrop behind a stage, from the ground (0) to the sky (3).
Picture stageBackdrop(int stage, int layer);

}  // namespace torimel
