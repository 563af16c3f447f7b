/*
 * Lays out marked-up text when it is first needed and keeps the result for drawing and measuring.
 */
#include "platform/widgets/text.h"

#include "platform/drawing/font.h"
#include "platform/painter.h"

namespace torimel {

void Text::set(std::string markup) {
  if (markup == markup_) return;
  markup_ = std::move(markup);
  fitted_.reset();
}

const TextLayout& Text::fitted() const {
  const Vec2 room{box().w - iconRoom(), box().h};
  // A layout with a missing letter is also redone when the font's version changes, as the letter
  // may have come since.
  if (!fitted_ || fittedTo_ != room || (fitted_->lacksGlyph && fittedWith_ != Font::instance().version())) {
    fittedWith_ = Font::instance().version();
    fitted_ = layOutText(markup_, fittedTo_ = room, style_);
  }
  return *fitted_;
}

Rect Text::inkedArea() const {
  const Rect& bounds = fitted().bounds;
  // Icon and text form one block: with 40 of icon room in a 200 wide box, centred text 80 wide has
  // bounds.x 40, so the block spans 40 to 160.
  return {box().x + bounds.x, box().y + bounds.y, bounds.w + iconRoom(), bounds.h};
}

void Text::draw(Painter& painter) const {
  const float side = iconSize();
  painter.pictureIn(icon_, {inkedArea().x, box().centre().y - side / 2, side, side});
  painter.text(fitted(), box().corner() + Vec2{iconRoom(), 0}, style_);
}

}  // namespace torimel
