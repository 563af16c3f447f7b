#include "platform/sprite.h"

namespace torimel {

void ScrollingLayer::draw(Painter& painter) const {
  const Vec2 size = picture.size();
  if (size.y <= 0) return;
  const Rect view = painter.visibleArea();
  const float width = size.x * view.h / size.y;
  // Tiles overlap by a hair, so that rounding never opens a seam.
  const float pitch = width - 1;
  const auto shift = static_cast<float>(offset - std::floor(offset));
  for (float x = view.x - shift * pitch; x < view.right(); x += pitch) {
    painter.pictureIn(picture, {x, view.y, width, view.h});
  }
}

}  // namespace torimel
