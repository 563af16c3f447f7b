// An animation state machine. The rules set its named parameters; whoever builds the object says what the
// states look like and when one leads to another.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace torimel {

class Animator final : public Component {
 public:
  using Condition = std::function<bool(Animator&)>;
  static constexpr std::string_view kAnyState = "";

  // The first state added is the one that the machine begins in, without entering it.
  void addState(std::string name, std::function<void()> enter);
  // Each step the first transition that applies is taken. One from kAnyState never re-enters its own state.
  void addTransition(std::string_view from, std::string_view to, Condition when);
  void play(std::string_view state);

  // A parameter that was never set is 0, or false.
  void setInt(std::string_view name, int value) { parameter(name) = value; }
  void setBool(std::string_view name, bool value) { parameter(name) = value; }
  int getInt(std::string_view name) { return parameter(name); }
  bool getBool(std::string_view name) { return parameter(name) != 0; }

 private:
  struct State {
    std::string name;
    std::function<void()> enter;
  };
  struct Transition {
    bool fromAny;
    std::size_t from, to;
    Condition when;
  };

  void animate() override;
  int& parameter(std::string_view name);
  std::size_t indexOf(std::string_view state) const;
  void enter(std::size_t state);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::pair<std::string, int>> parameters_;
  std::size_t state_ = 0;
};

}  // namespace torimel
