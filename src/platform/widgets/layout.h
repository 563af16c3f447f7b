// How a widget sits in its parent and arranges its own children, in canvas pixels. Nothing here depends on
// the size of any text: text fits itself into the box that it is given.
#pragma once

#include "platform/math.h"

namespace torimel {

// A point of a box, as shares of its width and height.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
}  // namespace anchor

struct Edges {
  float left = 0, top = 0, right = 0, bottom = 0;

  constexpr Edges() = default;
  constexpr Edges(float all) : Edges(all, all) {}
  constexpr Edges(float sides, float ends) : Edges(sides, ends, sides, ends) {}
  constexpr Edges(float left, float top, float right, float bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  constexpr Vec2 total() const { return {left + right, top + bottom}; }
  constexpr Rect inside(Rect box) const {
    return {box.x + left, box.y + top, std::max(0.0f, box.w - total().x), std::max(0.0f, box.h - total().y)};
  }
};

enum class Flow {
  Stack,  // Each child has the whole box, later ones on top.
  Row,
  Column,
  Grid,
};

// As a width or height: just enough for the children's own fixed sizes.
inline constexpr float kFit = -1;

// Hidden children take no room.
struct Layout {
  // 0 takes all the room there is; along a row or column, a share of the spare room by `grow`.
  float w = 0, h = 0;
  float grow = 1;
  // Where the widget stands in room that it does not fill.
  Vec2 anchor = anchor::kCenter;
  Vec2 offset;
  Edges margin;
  // Stands outside the parent's flow and padding, over its whole box: a lock, a badge, a dialog.
  bool overlay = false;

  Flow flow = Flow::Stack;
  Edges padding;
  float gap = 0;
  // Where the children of a row or column stand when they leave room: 0 at its start, 1 at its end.
  float justify = 0;
  int columns = 1;
  // The height of a grid's rows; 0 shares out the grid's own height.
  float rowHeight = 0;
};

}  // namespace torimel
