// A window onto a taller list, moved by dragging or by the wheel.
#pragma once

#include "platform/widgets/widget.h"

namespace torimel {

class ScrollView final : public Widget {
 public:
  // `content` says how the list arranges its items, each of which needs a height of its own.
  ScrollView(Layout layout, Layout content);

  Widget& content() const { return *content_; }

  void scrollToTop() { scrolled_ = 0; }
  void scrollToBottom() { scrolled_ = INFINITY; }
  void scrollTo(float pixels) { scrolled_ = pixels; }
  void scrollBy(float pixels);
  float scrolled() const { return scrolled_; }
  // Brings an item into the middle of the view at the next layout, as far as the list allows.
  void reveal(Widget& item) { revealed_ = item; }
  bool canScroll() const { return limit_ > 0; }

  bool takesPointer() const override { return true; }
  bool clipsChildren() const override { return true; }

 private:
  void arrange(Rect room) override;
  void drawOverChildren(Painter& painter) const override;

  Ref<Widget> content_, revealed_;
  float scrolled_ = 0, limit_ = 0;
};

}  // namespace torimel
