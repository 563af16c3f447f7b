// A value in a range, shown as a filled track. Without a change action it is only a bar.
#pragma once

#include "platform/widgets/image.h"

namespace torimel {

struct SliderStyle {
  PlateStyle track, fill, knob;
  // 0 makes the track as high as the widget.
  float trackHeight = 0;
  float knobSize = 0;
};

class Slider final : public Widget {
 public:
  Slider(Layout layout, SliderStyle style, Action change = {})
      : Widget(layout), style(style), change(std::move(change)) {}

  SliderStyle style;
  // Runs when the player has moved the slider, never when code has.
  Action change;
  bool wholeNumbers = false;

  void setRange(float minimum, float maximum);
  // Takes the nearest value that the slider can have; NaN is its minimum.
  void set(float value);
  float value() const { return value_; }
  float minimum() const { return minimum_; }
  float maximum() const { return maximum_; }
  // Where the pointer must be for `value`.
  Vec2 pointFor(float value) const;

  std::string_view controlName() const override { return change.name; }
  bool keepsDrag() const override { return true; }
  void onPress(Vec2 point) override { onDrag(point); }
  void onDrag(Vec2 point) override;
  // Moves the slider as the player does.
  void moveTo(float value);

 private:
  void draw(Painter& painter) const override;
  float shareOf(float value) const;

  float minimum_ = 0, maximum_ = 1, value_ = 0;
  PlatePainter track_, fill_, knob_;
};

}  // namespace torimel
