/*
 * Keeps a list at its full wanted height and slides it behind the view. Scroll requests only
 * change members; arrange clamps them against the newly measured limit and places the list.
 */
#include "platform/widgets/scroll_view.h"

#include "platform/painter.h"

namespace torimel {

ScrollView::ScrollView(Layout layout, Layout content) : Widget(layout) {
  content.h = kFit;
  if (content.flow == Flow::Stack) content.flow = Flow::Column;
  content_ = stack(content);
}

void ScrollView::scrollBy(float pixels) {
  // After scrollToBottom the distance is infinite until the next layout, so it is first cut to the
  // limit; otherwise a step back up would be lost.
  scrolled_ = std::clamp(std::min(scrolled_, limit_) + pixels, 0.0f, limit_);
}

void ScrollView::arrange(Rect room) {
  const float height = content_->wantedSize().y;
  limit_ = std::max(0.0f, height - room.h);
  const auto placeAt = [&](float distance) {
    scrolled_ = std::clamp(distance, 0.0f, limit_);
    content_->place({room.x, room.y - scrolled_, room.w, height});
  };
  placeAt(scrolled_);
  // The item's box is only current once the list has been placed, hence the second placing. The
  // exchange makes a reveal work once.
  if (const auto item = std::exchange(revealed_, {}))
    placeAt(scrolled_ + item->box().centre().y - room.centre().y);
}

void ScrollView::drawOverChildren(Painter& painter) const {
  if (!canScroll()) return;
  constexpr float kWidth = 6;
  const float length = std::max(48.0f, box().h * box().h / (box().h + limit_));
  painter.fill({box().right() - kWidth, box().y + (box().h - length) * scrolled_ / limit_, kWidth, length},
               kWhite.withAlpha(0.28f));
}

}  // namespace torimel
