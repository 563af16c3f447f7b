// A Widget is an object of the canvas: a box in its parent's layout that may draw and take the pointer.
// Later siblings lie on top of earlier ones.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/widgets/layout.h"

namespace torimel {

// Motions are looks only: they are worked out from the clock while drawing, and move no box.
enum class Motion {
  None,
  Pop,      // Grows into place.
  Fade,     // Fades in.
  Rise,     // Fades in from a little below.
  Bump,     // Swells for a moment, as a number does when it changes.
  Breathe,  // Swells gently, without end.
  Spin,     // Turns, without end; for pictures only.
  Float,    // Springs up, drifts upwards and is gone after a second.
};

// How far Motion::Float carries a widget upwards.
inline constexpr float kFloatRise = 90;

class Widget : public Object {
 public:
  explicit Widget(Layout layout = {}) : layout(layout) {}

  Layout layout;
  // Multiplies the colours of this widget and its children.
  Color tint;
  // Plays whenever the widget becomes active.
  Motion entrance = Motion::None;
  // Keeps the pointer from what lies beneath.
  bool blocks = false;
  // Promises that this widget paints the whole screen, so that nothing beneath it need be drawn.
  bool opaque = false;
  // Moves freely, like a damage number, and so may overlap other things or leave the screen.
  bool roams = false;

  Widget& stack(Layout layout = {}) { return addChild<Widget>(layout); }
  Widget& row(Layout layout = {}) { return group(Flow::Row, layout); }
  Widget& column(Layout layout = {}) { return group(Flow::Column, layout); }
  Widget& grid(Layout layout) { return group(Flow::Grid, layout); }
  // Empty room in a row or column: `size` of it, or a share of what is spare.
  void space(float size = 0) { stack({.w = size, .h = size}); }

  void play(Motion motion);
  // Slides the widget out by `offset`. From now on it is out of reach, though it stays active.
  void slideAway(Vec2 offset);
  void slideBack();
  bool away() const { return away_; }
  // Whether it is still on its way out of sight after slideAway.
  bool leaving() const;
  // Whether a slide or an entrance is still under way.
  bool settling() const;
  // Whether this widget, or one inside it, is opaque and has come to rest.
  bool coversScreen() const;

  // As of the last Scene::layOut.
  const Rect& box() const { return box_; }
  // Where it is drawn, as far as its own slide has carried it.
  Rect slidBox() const;
  void place(Rect box);
  void paint(Painter& painter) const;
  // The topmost widget here that takes the pointer.
  Widget* hitTest(Vec2 point);

  Widget* asWidget() final { return this; }
  Widget* parentWidget() const { return parent() ? parent()->asWidget() : nullptr; }
  template <class Visit>
  void forEachShownChild(Visit&& visit) const {
    for (const auto& child : children()) {
      if (Widget* widget = child->shown() ? child->asWidget() : nullptr) visit(*widget);
    }
  }
  // The size that the widget asks for; 0 where it takes what it is given.
  Vec2 wantedSize() const;

  // What a control overrides. Input calls these for the widget on which the pointer went down.
  virtual std::string_view controlName() const { return {}; }
  virtual bool takesPointer() const { return blocks || !controlName().empty(); }
  virtual bool keepsDrag() const { return false; }
  virtual void onPress(Vec2 /*point*/) {}
  virtual void onDrag(Vec2 /*point*/) {}
  virtual void onRelease(bool /*clicked*/) {}
  virtual bool clipsChildren() const { return false; }

 protected:
  virtual void draw(Painter& /*painter*/) const {}
  virtual void drawOverChildren(Painter& /*painter*/) const {}
  virtual void arrange(Rect room);
  virtual bool sunk() const { return false; }

 private:
  Widget& group(Flow flow, Layout layout);
  void onActivated() override { play(entrance); }
  void forEachInFlow(auto&& visit) const {
    forEachShownChild([&](Widget& child) {
      if (!child.layout.overlay) visit(child);
    });
  }
  void arrangeLine(Rect room, float Vec2::*along);
  void arrangeGrid(Rect room);
  void placeWithin(Rect room);
  Vec2 contentSize() const;
  float awayShare() const;
  void applyMotion(Painter& painter) const;

  Rect box_;
  Motion motion_ = Motion::None;
  std::int64_t motionFrame_ = 0, slideFrame_ = 0;
  Vec2 awayOffset_;
  float slideFrom_ = 0;
  bool away_ = false;
};

// What a control does, under the name by which scripts know it.
struct Action {
  std::string name;
  std::function<void()> run;

  void operator()() const {
    if (run) run();
  }
};

// An action that calls `handler` on `target` for as long as that lives.
template <class Target, class Handler, class... Args>
Action action(std::string name, Target& target, Handler handler, Args... args) {
  return {std::move(name), [target = Ref<Target>(target), handler, args...] {
            if (target) std::invoke(handler, *target, args...);
          }};
}

}  // namespace torimel
