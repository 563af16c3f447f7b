// Tagged trigger boxes, and the little free flight that tossed things need.
#pragma once

#include <string_view>
#include <vector>

#include "platform/object.h"

namespace torimel {

// A box that moves with its object. One without a tag listens: whenever it begins to overlap a tagged one,
// the components of its object get onContact. Being enabled anew counts as beginning anew.
class Trigger final : public Component {
 public:
  // `box` is in the object's own units, y up from box.y. The text of `tag` must outlive the trigger.
  explicit Trigger(Rect box, std::string_view tag = {}) : box(box), tag_(tag) {}

  Rect box;
  // A trigger that is not live touches nothing.
  bool live = true;

  std::string_view tag() const { return tag_; }

 private:
  friend class Scene;

  struct Touch {
    std::uint64_t use;
    bool seen;
  };

  void onEnable() override;
  void measure();
  bool beginsToTouch(const Trigger& target) {
    return bounds_.overlaps(target.bounds_) && ready() && target.ready() && noteTouch(target);
  }
  bool ready() const { return measured_ && live && enabled(); }
  bool noteTouch(const Trigger& target);
  void forgetThoseLeft();

  std::string_view tag_;
  Rect bounds_;
  std::uint64_t use_ = 0;  // Tells this enabling from every other of any trigger.
  std::vector<Touch> touches_;
  bool listed_ = false, measured_ = false;
};

// A mass of one that falls, unless it is kinematic.
class RigidBody final : public Component {
 public:
  Vec2 velocity;
  bool kinematic = false;

  // Applies `force` for the length of one physics tick.
  void addForce(Vec2 force) { velocity += force * kForceSeconds; }

 private:
  static constexpr float kForceSeconds = 0.02f, kGravity = 9.81f;

  void animate() override;
};

}  // namespace torimel
