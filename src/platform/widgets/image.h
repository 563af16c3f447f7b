// The widgets that only show something: a picture, a rounded plate, a flat colour, and live figures.
#pragma once

#include "platform/painter.h"
#include "platform/widgets/widget.h"

namespace torimel {

class Image final : public Widget {
 public:
  enum class Fit {
    Contain,  // All of the picture shows.
    Cover,    // All of the box is filled.
  };

  Image(Layout layout, Picture picture, Fit fit = Fit::Contain)
      : Widget(layout), picture(picture), fit_(fit) {}

  Picture picture;

  Fit fit() const { return fit_; }

 private:
  void draw(Painter& painter) const override;

  Fit fit_;
};

struct PlateStyle {
  Gradient fill{kClear, kClear};
  float radius = 18;
  // The width of the ink outline.
  float outline = 0;
  // A line just inside the outline.
  Color rim = kClear;
  float rimWidth = 2;
  // A sheen over the upper half, as on a button.
  bool gloss = false;

  bool operator==(const PlateStyle&) const = default;
};

// Draws plates, remembering the drawing of the last style and height.
class PlatePainter {
 public:
  void draw(Painter& painter, Rect area, const PlateStyle& style) const;

 private:
  mutable PlateStyle style_;
  mutable float height_ = 0;
  mutable Picture picture_;
};

class Plate final : public Widget {
 public:
  Plate(Layout layout, PlateStyle style) : Widget(layout), style(style) {}

  PlateStyle style;

 private:
  void draw(Painter& painter) const override { plate_.draw(painter, box(), style); }

  PlatePainter plate_;
};

class Fill final : public Widget {
 public:
  Fill(Layout layout, Gradient colors) : Widget(layout), colors(colors) {}
  Fill(Layout layout, Color color) : Fill(layout, Gradient{color, color}) {}

  Gradient colors;

 private:
  void draw(Painter& painter) const override;
};

// Shows the visuals of its plain child objects, such as a skeleton or an effect, inside the interface.
class Stage final : public Widget {
 public:
  // The children's origin is the point `origin` of the box; `zoom` is canvas pixels to an art pixel.
  Stage(Layout layout, Vec2 origin = anchor::kCenter, float zoom = 1)
      : Widget(layout), origin_(origin), zoom_(zoom) {}

 private:
  void draw(Painter& painter) const override;

  Vec2 origin_;
  float zoom_;
};

}  // namespace torimel
