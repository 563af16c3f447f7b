/*
 * Shows a stage's monster before its layered backdrop in a rounded frame. `showStage` swaps the
 * figure and stores the number, from which `draw` works out the land and the stretch of it.
 */
#include "content/screens/stage_view.h"

#include "battle/field.h"
#include "battle/pools.h"
#include "battle/world.h"
#include "content/kit/kit.h"
#include "platform/skeleton.h"

namespace torimel {
namespace {

constexpr PlateStyle kFrame{.radius = 12, .rim = kInk, .rimWidth = 6};
// The backdrop's square corners stay beneath the frame's round ones.
constexpr float kInset = 4;

}  // namespace

StageView::StageView(Layout layout, float zoom) : Widget(layout) {
  figure_ = addChild<Stage>(Layout{}, Vec2{0.5f, 0.86f}, zoom);
  plate(*this, kFrame);
}

void StageView::showStage(int stage) {
  stage_ = stage;
  figure_->destroyChildren();
  Object& monster = figure_->addChild();
  addShadow(monster, monster.add<Skeleton>(stageFigure(stage)).bounds().w);
}

// Neighbouring stages show neighbouring stretches of the land.
void StageView::draw(Painter& painter) const {
  const Rect window = box().grown(-kInset);
  const auto saved = painter.save();
  painter.clip(window);
  // Stages 0 to 4 give 0, 0.25, 0.5, 0.75 and 1; stage 5 starts again at 0.
  const float along = static_cast<float>(wrapped(stage_, 5)) / 4;
  // Layer 0 is painted last, over the others.
  for (int layer = BackGroundController::kLayers - 1; layer >= 0; --layer) {
    const Picture picture = stageBackdrop(stage_, layer);
    const Vec2 own = picture.size();
    // A picture without a height can't be scaled and would divide by zero.
    if (own.y <= 0) continue;
    // Fills the window without distortion: 800 x 400 in 400 x 300 scales by 0.75 to 600 x 300,
    // leaving 200 to slide along.
    const Vec2 size = own * std::max(window.h / own.y, window.w / own.x);
    painter.pictureIn(picture,
                      {window.x - (size.x - window.w) * along, window.bottom() - size.y, size.x, size.y});
  }
}

Picture stageBackdrop(int stage, int layer) {
  constexpr std::string_view kLands[] = {"plain", "forest", "desert", "snow", "swamp", "volcano", "sky"};
  return Picture::file(
      fmt::format("backdrops/{}/{}", kLands[wrapped(stage, kStagesPerCycle) / kStagesPerWorld], layer));
}

}  // namespace torimel
