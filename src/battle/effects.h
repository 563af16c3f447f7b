// The short-lived things of a fight. Whoever takes or makes one only places it; it then acts by itself.
#pragma once

#include "battle/field.h"
#include "platform/pool.h"
#include "platform/trigger.h"

namespace torimel {

// Adds a hidden child to `parent` that shows the named effect at the battle's scale, as often as its ration
// allows.
Object& addEffectObject(Object& parent, std::string_view effect, int layer = kEffectLayer);

// A puff, spark or magic circle that stays for a fixed time.
class Effect final : public Pooled {
 public:
  enum class OnScroll { Stays, Drifts, Ends };

  Effect(float seconds, OnScroll onScroll) : frames_(framesFor(seconds)), onScroll_(onScroll) {}

  void showAt(Vec2 point, float size = 1);

 private:
  void update() override;

  int frames_, framesLeft_ = 0;
  OnScroll onScroll_;
};

// The hero's projectile: it gathers for a moment, then flies. The monster that it hits releases it.
class Orb final : public Pooled {
 public:
  void showAt(Vec2 point);

 private:
  void update() override;

  // Both in frames.
  int delaytime = 0, resttime = 0;
};

// A coin that is tossed up, falls to the floor and vanishes. It is only for show.
class StageItem final : public Component {
 public:
  static void toss(Object& parent, Vec2 point);

 private:
  void onCreate() override;
  void update() override;
  void onContact(Trigger& other) override;
  void movestop();

  Ref<RigidBody> body_;
};

}  // namespace torimel
