/*
 * Lays widgets out, paints them and finds the one under a point. Layout runs downwards from place:
 * arrange shares out the padded box by the flow, and placeWithin turns each child's share into
 * that child's own box, while wantedSize and contentSize gather sizes from the children upwards.
 * Slides and motions are worked out from the scene's clock when asked for and shift only the
 * painter, so box_ and hit testing keep to the laid-out place. Painting visits children first to
 * last and hit testing last to first, so that what lies on top is found first.
 */
#include "platform/widgets/widget.h"

#include <numbers>

#include "platform/painter.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace torimel {
namespace {

constexpr float kMotionSeconds = 0.2f, kSlideSeconds = 0.25f;
// Badges and glows reach a little beyond their parent's box.
constexpr float kOverhang = 120;

}  // namespace

Widget& Widget::group(Flow flow, Layout layout) {
  layout.flow = flow;
  return stack(layout);
}

void Widget::play(Motion motion) {
  motion_ = motion;
  motionFrame_ = scene().frame();
}

void Widget::slideAway(Vec2 offset) {
  awayOffset_ = offset;
  // awayShare reads slideFrame_ and away_, so it has to be asked before both are overwritten.
  // Starting from the present share lets a slide turn round halfway without a jump. An inactive
  // widget starts at 1, which puts it away at once.
  slideFrom_ = active() ? awayShare() : 1;
  slideFrame_ = scene().frame();
  away_ = true;
}

void Widget::slideBack() {
  slideFrom_ = awayShare();
  slideFrame_ = scene().frame();
  away_ = false;
}

// Runs from 0, in its place, to 1, fully away. A widget that never slid has slideFrom_ 0 and away_
// false, so it stays at 0 whatever the clock says.
float Widget::awayShare() const {
  const float progress = ease::outCubic(clamp01(scene().secondsSince(slideFrame_) / kSlideSeconds));
  return mix(slideFrom_, away_ ? 1.0f : 0.0f, progress);
}

bool Widget::leaving() const { return away_ && awayShare() < 1; }

Rect Widget::slidBox() const {
  const Vec2 by = awayOffset_ * awayShare();
  return {box_.x + by.x, box_.y + by.y, box_.w, box_.h};
}

// An entrance counts however the widget came in, a page rising inside a panel as much as the panel fading in;
// a number's bump and whatever roams on its own come and go without the screen waiting for them.
bool Widget::settling() const {
  const bool entering =
      !roams && (motion_ == Motion::Pop || motion_ == Motion::Fade || motion_ == Motion::Rise);
  return awayShare() != (away_ ? 1 : 0) || (entering && scene().secondsSince(motionFrame_) < kMotionSeconds);
}

bool Widget::coversScreen() const {
  // A slide or an entrance carries or fades the children too, so an opaque child cannot cover the
  // screen while its parent is under way.
  if (away_ || settling()) return false;
  bool covers = opaque;
  forEachShownChild([&](const Widget& child) { covers = covers || child.coversScreen(); });
  return covers;
}

void Widget::place(Rect box) {
  box_ = box;
  arrange(layout.padding.inside(box));
  forEachShownChild([&](Widget& child) {
    // Overlay children take no part in the flow and are placed against the whole box, padding
    // included.
    if (child.layout.overlay) child.placeWithin(box);
  });
}

void Widget::arrange(Rect room) {
  switch (layout.flow) {
    case Flow::Stack: return forEachInFlow([&](Widget& child) { child.placeWithin(room); });
    case Flow::Row: return arrangeLine(room, &Vec2::x);
    case Flow::Column: return arrangeLine(room, &Vec2::y);
    case Flow::Grid: return arrangeGrid(room);
  }
}

// `along` picks the axis, so that one routine serves rows and columns. A child whose length on
// that axis is 0 grows: it takes a part of the spare length in proportion to its layout.grow.
void Widget::arrangeLine(Rect room, float Vec2::*along) {
  const auto grows = [along](const Widget& child) {
    return Vec2{child.layout.w, child.layout.h}.*along == 0;
  };
  // The one gap added here makes up for the gap taken off after the last child. With a room of
  // 300, a gap of 10, two children of 100 and one that grows, spare is 310 - 110 - 110 - 10 = 80,
  // and 100 + 10 + 100 + 10 + 80 fills the 300.
  float spare = room.size().*along + layout.gap, shares = 0;
  forEachInFlow([&](const Widget& child) {
    spare -= (child.wantedSize() + child.layout.margin.total()).*along + layout.gap;
    if (grows(child)) shares += child.layout.grow;
  });

  Vec2 corner = room.corner(), size = room.size();
  // Only when nothing grows is there spare length to justify: 0 keeps the line at the start, 0.5
  // centres it and 1 moves it to the end.
  if (shares == 0) corner.*along += spare * layout.justify;
  forEachInFlow([&](Widget& child) {
    const float length =
        grows(child) ? std::max(0.0f, spare) * child.layout.grow / shares : child.wantedSize().*along;
    // The slot includes the margin because placeWithin takes it off again.
    size.*along = length + child.layout.margin.total().*along;
    child.placeWithin({corner.x, corner.y, size.x, size.y});
    corner.*along += size.*along + layout.gap;
  });
}

void Widget::arrangeGrid(Rect room) {
  int count = 0;
  forEachInFlow([&](const Widget&) { ++count; });
  const auto cellLength = [&](float whole, int cells) {
    // Leaves out the gap after the last cell: 320 over 4 cells with a gap of 8 gives 328 / 4 - 8 =
    // 74, and 4 * 74 + 3 * 8 is 320 again.
    return (whole + layout.gap) / static_cast<float>(cells) - layout.gap;
  };
  // Rounds up, so 7 children in 3 columns need 3 rows. The minimum of 1 keeps cellLength from
  // dividing by zero in an empty grid.
  const int rows = std::max(1, (count + layout.columns - 1) / layout.columns);
  const Vec2 cell{cellLength(room.w, layout.columns),
                  layout.rowHeight > 0 ? layout.rowHeight : cellLength(room.h, rows)};
  int index = 0;
  forEachInFlow([&](Widget& child) {
    const Vec2 at{static_cast<float>(index % layout.columns), static_cast<float>(index / layout.columns)};
    const Vec2 corner = room.corner() + at * (cell + Vec2{layout.gap, layout.gap});
    child.placeWithin({corner.x, corner.y, cell.x, cell.y});
    ++index;
  });
}

void Widget::placeWithin(Rect room) {
  room = layout.margin.inside(room);
  const Vec2 wanted = wantedSize();
  // A length of 0 takes all the room. Otherwise the anchor shares out what is left over: 100 in a
  // room of 400 at anchor 0.5 starts 150 in.
  const Vec2 size{layout.w == 0 ? room.w : wanted.x, layout.h == 0 ? room.h : wanted.y};
  const Vec2 corner = room.corner() + (room.size() - size) * layout.anchor + layout.offset;
  place({corner.x, corner.y, size.x, size.y});
}

Vec2 Widget::wantedSize() const {
  if (layout.w != kFit && layout.h != kFit) return {layout.w, layout.h};
  const Vec2 content = contentSize() + layout.padding.total();
  return {layout.w == kFit ? content.x : layout.w, layout.h == kFit ? content.y : layout.h};
}

Vec2 Widget::contentSize() const {
  Vec2 largest, sum;
  int count = 0;
  forEachInFlow([&](const Widget& child) {
    const Vec2 size = child.wantedSize() + child.layout.margin.total();
    largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    sum += size + Vec2{layout.gap, layout.gap};
    ++count;
  });
  // An empty row or column must stop here, or taking off the last gap would make its size
  // negative.
  if (count == 0 || layout.flow == Flow::Stack) return largest;
  if (layout.flow == Flow::Row) return {sum.x - layout.gap, largest.y};
  if (layout.flow == Flow::Column) return {largest.x, sum.y - layout.gap};
  const Vec2 gaps{layout.gap, layout.gap},
      cell{largest.x, layout.rowHeight > 0 ? layout.rowHeight : largest.y};
  const int rows = (count + layout.columns - 1) / layout.columns;
  return (cell + gaps) * Vec2{static_cast<float>(layout.columns), static_cast<float>(rows)} - gaps;
}

void Widget::paint(Painter& painter) const {
  const float awayBy = awayShare();
  if (!shown() || awayBy >= 1 || tint.a <= 0 || !box_.grown(kOverhang).overlaps(painter.visibleArea()))
    return;

  const auto saved = painter.save();
  painter.tint(tint.withAlpha(tint.a * (1 - awayBy)));
  painter.translate(awayOffset_ * awayBy);
  if (sunk()) {
    painter.translate({0, 5});
    painter.tint({0.88f, 0.88f, 0.88f, 1});
  }
  applyMotion(painter);

  // Nothing is drawn that a child will cover.
  const Widget* cover = nullptr;
  // The last covering child wins. Of A, B and C with B covering, this widget's own draw and A are
  // skipped, and B and C are painted.
  forEachShownChild([&](const Widget& child) { cover = child.coversScreen() ? &child : cover; });
  if (!cover) draw(painter);
  if (clipsChildren()) painter.clip(box_);
  forEachShownChild([&](const Widget& child) {
    if (&child == cover) cover = nullptr;
    if (!cover) child.paint(painter);
  });
  drawOverChildren(painter);
}

void Widget::applyMotion(Painter& painter) const {
  const float seconds = scene().secondsSince(motionFrame_), t = seconds / kMotionSeconds;
  const bool endless = motion_ == Motion::Breathe || motion_ == Motion::Spin || motion_ == Motion::Float;
  if (motion_ == Motion::None || (t >= 1 && !endless)) return;

  // Moves the origin to the centre of the box, so that scaling and turning happen about it; the
  // opposite shift below puts it back.
  painter.translate(box_.centre());
  if (motion_ == Motion::Pop) painter.scale(0.8f + 0.2f * ease::outBack(t));
  if (motion_ == Motion::Rise) painter.translate({0, 36 * (1 - ease::outCubic(t))});
  if (motion_ == Motion::Bump) painter.scale(1 + 0.16f * std::sin(t * std::numbers::pi_v<float>));
  if (motion_ == Motion::Breathe) painter.scale(1 + 0.03f * std::sin(seconds * 4));
  if (motion_ == Motion::Spin) painter.rotate(std::fmod(seconds * 240, 360.0f));
  if (motion_ == Motion::Float) {
    painter.translate({0, -kFloatRise * ease::outCubic(clamp01(seconds))});
    painter.scale(mix(1.4f, 1.0f, 2 * t));
    // Fully visible for the first 0.75 seconds, then fades to nothing at 1 second.
    painter.tint(kWhite.withAlpha(clamp01((1 - seconds) * 4)));
  }
  painter.translate(-box_.centre());
  if (motion_ == Motion::Pop || motion_ == Motion::Fade || motion_ == Motion::Rise) {
    // Starts at 0.2 and is fully visible at t = 0.5, halfway through the motion.
    painter.tint(kWhite.withAlpha(clamp01(0.2f + 1.6f * t)));
  }
}

Widget* Widget::hitTest(Vec2 point) {
  const bool inside = box_.contains(point);
  // A widget sliding away is out of reach from the first moment, even while it can still be seen.
  // Without clipping, children that stick out of this box can still be hit.
  if (!shown() || away_ || (clipsChildren() && !inside)) return nullptr;
  for (auto child = children().rbegin(); child != children().rend(); ++child) {
    Widget* widget = (*child)->asWidget();
    if (Widget* hit = widget ? widget->hitTest(point) : nullptr) return hit;
  }
  return inside && takesPointer() ? this : nullptr;
}

}  // namespace torimel
