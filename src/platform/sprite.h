// The plain visuals: one picture, and one picture repeated without end.
#pragma once

#include "platform/object.h"
#include "platform/painter.h"

namespace torimel {

class Sprite final : public Visual {
 public:
  // `pivot` is the point that stands on the object, as a share of the picture's size.
  explicit Sprite(Picture picture, Vec2 pivot = {0.5f, 0.5f}) : picture(picture), pivot(pivot) {}

  Picture picture;
  Vec2 pivot;
  Paint paint;

  void draw(Painter& painter) const override { painter.picture(picture, picture.size() * pivot, paint); }
};

// Fills the view from top to bottom with a picture that tiles sideways.
class ScrollingLayer final : public Visual {
 public:
  explicit ScrollingLayer(Picture picture) : picture(picture) {}

  Picture picture;
  // How far the picture has moved to the left, in tiles. A double, since it grows all day.
  double offset = 0;

  void draw(Painter& painter) const override;
};

}  // namespace torimel
