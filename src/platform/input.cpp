#include "platform/input.h"

#include "platform/scene.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_view.h"

namespace torimel {
namespace {

using Kind = InputEvent::Kind;

constexpr float kDragThreshold = 18, kWheelNotch = 110, kGlideKept = 0.93f;
// In pixels a step. A press on a list that glides faster than this only stops it.
constexpr float kBriskGlide = 3;

Widget* widgetAt(Vec2 point) {
  scene().layOut();
  return scene().canvas().hitTest(point);
}

ScrollView* listAround(Widget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* list = dynamic_cast<ScrollView*>(widget); list && list->canScroll()) return list;
  }
  return nullptr;
}

}  // namespace

void Input::deliver() {
  backPressed_ = false;
  scrolledThisStep_ = 0;
  if (pressed_ && !pressed_->active()) release(false);
  if (focused_ && !focused_->active()) focus(nullptr);
  for (const InputEvent& event : std::exchange(queue_, {})) handle(event);

  // A list that was let go while moving glides on for a while.
  if (scrolling_) {
    glide_ = mix(glide_, scrolledThisStep_, 0.5f);
  } else if (list_ && std::abs(glide_) > 0.5f) {
    const float before = list_->scrolled();
    list_->scrollBy(glide_ *= kGlideKept);
    if (list_->scrolled() == before) glide_ = 0;
  }
}

void Input::handle(const InputEvent& event) {
  switch (event.kind) {
    case Kind::Press: return press(event.point);
    case Kind::Move: return move(event.point);
    case Kind::Release:
    case Kind::Cancel:
      down_ = scrolling_ = false;
      return release(event.kind == Kind::Release && pressed_ && widgetAt(event.point) == pressed_.get());
    case Kind::Wheel:
      glide_ = 0;
      if (ScrollView* list = listAround(widgetAt(event.point))) list->scrollBy(-event.notches * kWheelNotch);
      return;
    case Kind::Back: backPressed_ = true; return focus(nullptr);
    default: return handleKey(event);
  }
}

void Input::handleKey(const InputEvent& event) {
  InputField* field = focused_.get();
  if (!field) return;
  if (event.kind == Kind::Type) field->type(event.text);
  if (event.kind == Kind::Compose) field->compose(event.text);
  if (event.kind == Kind::Backspace) field->backspace();
  if (event.kind == Kind::Enter) {
    field->finishComposing();
    if (field->submit) field->submit();
  }
}

void Input::press(Vec2 point) {
  release(false);
  Widget* widget = widgetAt(point);
  ScrollView* list = widget && !widget->keepsDrag() ? listAround(widget) : nullptr;
  scrolling_ = list && list == list_.get() && std::abs(glide_) > kBriskGlide;
  list_ = list ? *list : Ref<ScrollView>();
  pressPoint_ = lastPoint_ = point;
  glide_ = 0;
  down_ = true;
  if (scrolling_) return;
  focus(dynamic_cast<InputField*>(widget));
  if (!widget) return;
  pressed_ = *widget;
  widget->onPress(point);
}

void Input::move(Vec2 point) {
  if (!down_) return;
  if (list_ && !scrolling_ && std::abs(point.y - pressPoint_.y) > kDragThreshold) {
    scrolling_ = true;
    release(false);
  }
  if (scrolling_ && list_) {
    list_->scrollBy(lastPoint_.y - point.y);
    scrolledThisStep_ += lastPoint_.y - point.y;
  }
  lastPoint_ = point;
  if (pressed_ && pressed_->active()) pressed_->onDrag(point);
}

void Input::release(bool clicked) {
  if (const auto widget = std::exchange(pressed_, {})) widget->onRelease(clicked);
}

void Input::focus(InputField* field) {
  if (field == focused_.get()) return;
  if (focused_) focused_->setFocused(false);
  focused_ = field ? *field : Ref<InputField>();
  if (field) field->setFocused(true);
}

}  // namespace torimel
