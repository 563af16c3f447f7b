/*
 * Keeps a trigger's world box and its list of touches under way, so that an overlap is reported
 * once, when it begins, and moves bodies in free flight.
 */
#include "platform/trigger.h"

#include "platform/scene.h"

namespace torimel {

void Trigger::onEnable() {
  static std::uint64_t uses = 0;
  // Touches remembered under the old number no longer match, so contact after re-enabling counts
  // as new.
  use_ = ++uses;
  measured_ = false;
  touches_.clear();
  if (!std::exchange(listed_, true)) (tag_.empty() ? scene().listeners_ : scene().targets_).push_back(this);
}

void Trigger::measure() {
  const Vec2 scale = object().worldScale();
  bounds_ = Rect::around(object().worldPosition() + box.centre() * scale,
                         box.size() * Vec2{std::abs(scale.x), std::abs(scale.y)});
  measured_ = true;
}

bool Trigger::noteTouch(const Trigger& target) {
  const auto known = std::ranges::find(touches_, target.use_, &Touch::use);
  if (known != touches_.end()) {
    known->seen = true;
    return false;
  }
  touches_.push_back({target.use_, true});
  return true;
}

void Trigger::forgetThoseLeft() {
  // Resets each mark as it reads it, so a touch stays only if noteTouch saw it again since the
  // last call.
  std::erase_if(touches_, [](Touch& touch) { return !std::exchange(touch.seen, false); });
}

void RigidBody::animate() {
  if (kinematic) return;
  velocity.y -= kGravity * kFrameTime;
  object().position += velocity * kFrameTime;
}

}  // namespace torimel
