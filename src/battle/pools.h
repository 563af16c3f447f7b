// The battle's three pools. Orbs, magic circles and sparks follow the worn orb by themselves, and stage
// monsters the stage.
#pragma once

#include <array>

#include "battle/clutter.h"
#include "battle/effects.h"
#include "battle/hp_bar.h"
#include "platform/singleton.h"
#include "store/growth_keys.h"
#include "ui/passing_text.h"

namespace torimel {

class BattleMonster;

// Its object is the parent of every effect.
class ObjectPool final : public Singleton<ObjectPool> {
 public:
  Pool<Orb> orb;
  Pool<Effect> magiczone, spwaneffect, hiteffect, dieeffect, chahiteffect, healingeffect;
  std::array<Pool<Effect>, kElements> skilleffect;
  EffectRations rations;

  // Takes back every orb and magic circle.
  void clearorb() const { releaseAll(*orbposition); }

 private:
  void onCreate() override;

  Ref<Object> orbposition;
};

class MonsterPool final : public Singleton<MonsterPool> {
 public:
  Pool<BattleMonster> stagemonster;

 private:
  void onCreate() override;
};

// Whoever builds the screen says how its widgets are made.
class SliderPool final : public Singleton<SliderPool> {
 public:
  Pool<HpsliderController> stagesld, bosssld;
  Pool<PassingText> damagetext, cridamagetext;
  // The parent of every HP bar.
  Ref<Widget> hpslidercanvas;

  void showDamage(float damage, bool critical, Vec2 worldPoint, float pixelsUp = 0);

 private:
  void onCreate() override;

  NumberSpace numbers_;
};

inline ObjectPool& effects() { return ObjectPool::Instance(); }

// The figure of a stage's monsters.
std::string stageFigure(int stage);

}  // namespace torimel
