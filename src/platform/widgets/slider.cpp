/*
 * Turns pointer positions into values and values into a drawn track, fill and knob. Dragging goes
 * through moveTo, which reports a change, while set and setRange only store a value kept in range.
 */
#include "platform/widgets/slider.h"

namespace torimel {

void Slider::setRange(float minimum, float maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  set(value_);
}

void Slider::set(float value) {
  if (wholeNumbers) value = std::round(value);
  // NaN fails the comparison and so becomes the minimum.
  value_ = value > minimum_ ? std::min(value, maximum_) : minimum_;
}

float Slider::shareOf(float value) const {
  // A range of 5 to 5 counts as full here, before the division by its zero length.
  return value >= maximum_ && value > 0 ? 1 : clamp01((value - minimum_) / (maximum_ - minimum_));
}

Vec2 Slider::pointFor(float value) const {
  return {box().x + style.knobSize / 2 + (box().w - style.knobSize) * shareOf(value), box().centre().y};
}

void Slider::onDrag(Vec2 point) {
  // The knob's centre travels the width less one knob: in a 200 wide box with a knob of 20, a
  // pointer 100 from the left gives (100 - 10) / 180 = 0.5.
  const float share = clamp01((point.x - box().x - style.knobSize / 2) / (box().w - style.knobSize));
  moveTo(share == 1 ? maximum_ : mix(minimum_, maximum_, share));
}

void Slider::moveTo(float value) {
  const float before = value_;
  set(value);
  // Compared after rounding and clamping, so a drag within one whole step reports nothing.
  if (value_ != before) change();
}

void Slider::draw(Painter& painter) const {
  const Rect track =
      Rect::around(box().centre(), {box().w, style.trackHeight > 0 ? style.trackHeight : box().h});
  track_.draw(painter, track, style.track);

  // The fill is cut off, not squeezed, so that a sliver keeps the track's round end.
  const Rect inner = track.grown(-style.track.outline);
  const float filled = style.knobSize > 0 ? pointFor(value_).x - inner.x : inner.w * shareOf(value_);
  if (filled >= 1) {
    const auto saved = painter.save();
    painter.clip({inner.x, track.y, filled, track.h});
    fill_.draw(painter, {inner.x, inner.y, std::max(filled, inner.h), inner.h}, style.fill);
  }
  knob_.draw(painter, Rect::around(pointFor(value_), {style.knobSize, style.knobSize}), style.knob);
}

}  // namespace torimel
