/*
 * Makes and moves the passing sights of a fight. An effect object is double: the outer one is
 * placed and shown, while the inner one holds the particles and appears only if the ration admits
 * it. Pooled effects and orbs count down their frames and release themselves, whereas a coin is
 * made for one toss and then destroyed.
 */
#include "battle/effects.h"

#include "battle/pools.h"
#include "platform/particles.h"
#include "platform/random.h"

namespace torimel {
namespace {

// Each time its object is shown, this shows the effect in it only if the effect's ration allows.
class Rationed final : public Component {
 public:
  Rationed(std::string_view effect, Object& looks) : effect_(effect), looks_(looks) {}

  bool seen() const { return looks_->shown(); }

 private:
  void onEnable() override { looks_->show(effects().rations.admit(effect_)); }

  std::string effect_;
  Ref<Object> looks_;
};

}  // namespace

Object& addEffectObject(Object& parent, std::string_view effect, int layer) {
  Object& made = parent.addHiddenChild();
  made.scale *= screenFactor();
  Object& looks = made.addChild();
  looks.add<ParticleEffect>(effect).layer = layer;
  made.add<Rationed>(effect, looks);
  return made;
}

void Effect::showAt(Vec2 point, float size) {
  object().position = point;
  object().scale = Vec2{size, size} * screenFactor();
  framesLeft_ = frames_;
  object().show();
  // Showing the object has let Rationed decide, and a refused effect is released at once. The
  // object must come from addEffectObject(), or there is no Rationed to find.
  if (!object().find<Rationed>()->seen()) release();
}

void Effect::update() {
  if (onScroll_ == OnScroll::Drifts) driftWithWorld(object());
  if (--framesLeft_ == 0 || (onScroll_ == OnScroll::Ends && worldScrolls())) release();
}

void Orb::showAt(Vec2 point) {
  object().position = point;
  delaytime = framesFor(0.3f);
  resttime = framesFor(0.5f);
  object().show();
}

void Orb::update() {
  constexpr float kStep = 0.6f;
  // With resttime at 30 an orb flies 30 * 0.6 = 18 units, before scaling, unless something ends it
  // sooner.
  if (worldScrolls() || resttime == 0) return release();
  if (delaytime > 0) {
    --delaytime;
  } else {
    --resttime;
    object().position.x += kStep * screenFactor();
  }
}

void StageItem::toss(Object& parent, Vec2 point) {
  Object& coin = addEffectObject(parent, "coin");
  coin.position = point;
  coin.add<StageItem>();
  coin.show();
}

void StageItem::onCreate() {
  object().add<Trigger>(Rect::around({}, {0.4f, 0.4f}));
  body_ = object().add<RigidBody>();
  body_->addForce(Vec2{looksRandom.between(-0.5f, 0.5f), looksRandom.between(0.5f, 1.5f)} * 200);
  after(1, [this] { movestop(); });
}

void StageItem::update() { driftWithWorld(object()); }

void StageItem::onContact(Trigger& other) {
  if (other.tag() == kItemFloor) movestop();
}

void StageItem::movestop() {
  // The floor and the timer can both call this. The exchange returns the old value, so only the
  // first call starts the coin's removal.
  if (!std::exchange(body_->kinematic, true)) after(1, [this] { object().destroy(); });
}

}  // namespace torimel
