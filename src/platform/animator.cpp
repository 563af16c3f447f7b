/*
 * Runs a state machine that finds states by name once and then works with their indices, so both
 * named ends of a transition must be added before it.
 */
#include "platform/animator.h"

namespace torimel {

void Animator::addState(std::string name, std::function<void()> enter) {
  states_.push_back({std::move(name), std::move(enter)});
}

void Animator::addTransition(std::string_view from, std::string_view to, Condition when) {
  const bool fromAny = from == kAnyState;
  // The 0 is never read, since animate() tests fromAny first.
  transitions_.push_back({fromAny, fromAny ? 0 : indexOf(from), indexOf(to), std::move(when)});
}

void Animator::play(std::string_view state) { enter(indexOf(state)); }

void Animator::animate() {
  for (const Transition& transition : transitions_) {
    const bool applies = transition.fromAny ? transition.to != state_ : transition.from == state_;
    if (applies && transition.when(*this)) return enter(transition.to);
  }
}

// Even a read adds an unknown name, at 0. The reference holds only until another new name grows
// the vector.
int& Animator::parameter(std::string_view name) {
  for (auto& [known, value] : parameters_) {
    if (known == name) return value;
  }
  return parameters_.emplace_back(name, 0).second;
}

std::size_t Animator::indexOf(std::string_view state) const {
  const auto found = std::ranges::find(states_, state, &State::name);
  if (found == states_.end()) throw std::logic_error("no animation state is called " + std::string(state));
  return static_cast<std::size_t>(found - states_.begin());
}

void Animator::enter(std::size_t state) {
  // Set before the callback runs, so that a play() from inside the callback is not overwritten.
  state_ = state;
  states_[state].enter();
}

}  // namespace torimel
