// The stage's scenery. Its four layers scroll between fights, and the nearest one says when the next begins.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "platform/sprite.h"
#include "platform/widgets/text.h"

namespace torimel {

class BackGroundController final : public Singleton<BackGroundController> {
 public:
  static constexpr int kLayers = 4;

  // A layer of the backdrop behind a stage, from the ground (0) to the sky.
  std::function<Picture(int stage, int layer)> stagebglist;
  // The HUD's line that names the stage being played, and its plate.
  Ref<Text> stageName;
  Ref<Widget> stageSign;

  // Shows the scenery of the current stage, or none in a dungeon.
  void changebackground();

 private:
  void onCreate() override;
  void update() override;

  Ref<Object> stagebg;
  std::array<Ref<ScrollingLayer>, kLayers> layers_;
  // The offset of the ground at which the next fight begins.
  double nextFight_ = 1;
};

}  // namespace torimel
