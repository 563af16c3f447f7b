// The scene's pointer, wheel and keys. Events wait in a queue and reach the widgets at the start of a step.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace torimel {

class InputField;
class ScrollView;
class Widget;

struct InputEvent {
  enum class Kind { Press, Move, Release, Cancel, Wheel, Back, Type, Compose, Backspace, Enter };

  Kind kind;
  Vec2 point;  // On the canvas.
  float notches = 0;
  std::string text;
};

class Input final {
 public:
  void push(InputEvent event) { queue_.push_back(std::move(event)); }
  void deliver();

  // Whether the back key went down in this step.
  bool backPressed() const { return backPressed_; }
  InputField* focusedField() const { return focused_.get(); }

 private:
  void handle(const InputEvent& event);
  void handleKey(const InputEvent& event);
  void press(Vec2 point);
  void move(Vec2 point);
  void release(bool clicked);
  void focus(InputField* field);

  std::vector<InputEvent> queue_;
  Ref<Widget> pressed_;
  Ref<InputField> focused_;
  Ref<ScrollView> list_;  // The one beneath the last press.
  Vec2 pressPoint_, lastPoint_;
  float scrolledThisStep_ = 0, glide_ = 0;
  bool down_ = false, scrolling_ = false, backPressed_ = false;
};

}  // namespace torimel
