#include "battle/pools.h"

#include "battle/field.h"
#include "battle/spawner.h"
#include "battle/stage_monster.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using enum Effect::OnScroll;

constexpr int kReadyOrbs = 10, kReadyOthers = 5;
// Tall enough to meet any monster on the path, from however high it was thrown.
constexpr Vec2 kOrbBox{0.7f, 3.4f};

int wornOrb() { return wrapped(data.orb.myindex(), kItemsPerKind); }
int wornElement() { return wornOrb() % kElements; }

// If the pool has a look, its number ends the effect's name.
void fill(Pool<Effect>& pool, Object& place, std::string name, float seconds, Effect::OnScroll onScroll,
          int layer = kEffectLayer) {
  pool.make = [=, &pool, place = Ref(place)]() -> Effect& {
    return addEffectObject(*place, pool.look ? name + std::to_string(pool.look()) : name, layer)
        .add<Effect>(seconds, onScroll);
  };
  pool.Initialize(kReadyOthers);
}

}  // namespace

void ObjectPool::onCreate() {
  orbposition = object().addChild();
  orb.look = wornOrb;
  orb.make = [this]() -> Orb& {
    Object& made = addEffectObject(*orbposition, fmt::format("orb{}", wornOrb()), kBehindFiguresLayer);
    made.add<Trigger>(Rect::around({}, kOrbBox), kOrbTag);
    return made.add<Orb>();
  };
  orb.Initialize(kReadyOrbs);

  magiczone.look = hiteffect.look = wornElement;
  fill(magiczone, *orbposition, "circle", 0.4f, Ends, kBehindFiguresLayer);
  fill(spwaneffect, object(), "spawn", 0.4f, Stays);
  fill(hiteffect, object(), "hit", 1, Drifts);
  fill(dieeffect, object(), "death", 1, Stays);
  fill(chahiteffect, object(), "herohit", 1, Stays);
  fill(healingeffect, object(), "heal", 1, Stays);
  for (int element = 0; element < kElements; ++element)
    fill(skilleffect[element], object(), fmt::format("skillhit{}", element), 1, Drifts);
}

void MonsterPool::onCreate() {
  stagemonster.look = [] { return wrapped(data.mystage(), kStagesPerCycle); };
  stagemonster.make = []() -> BattleMonster& {
    return spawner().makeMonster<StageMonster>(stageFigure(data.mystage()));
  };
  stagemonster.Initialize(kReadyOthers);
}

void SliderPool::onCreate() {
  for (PoolBase* pool : std::initializer_list<PoolBase*>{&stagesld, &damagetext, &cridamagetext})
    pool->Initialize(kReadyOthers);
  bosssld.Initialize(1);
}

void SliderPool::showDamage(float damage, bool critical, Vec2 worldPoint, float pixelsUp) {
  PassingText& number = (critical ? cridamagetext : damagetext).take();
  centreOver(*number.text, worldPoint, -pixelsUp);
  number.show(changefloat(damage));
}

std::string stageFigure(int stage) { return fmt::format("stage{}", wrapped(stage, kStagesPerCycle)); }

}  // namespace torimel
