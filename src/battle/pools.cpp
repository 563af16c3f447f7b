#include "battle/pools.h"

#include "battle/field.h"
#include "battle/spawner.h"
#include "battle/stage_monster.h"

namespace torimel {
namespace {

using enum Effect::OnScroll;

// Each pool begins with as many objects as the fastest fight on the stage needs, so that none grows over a
// long day: an orb a frame, and a wave that appears while two others still fade.
constexpr int kReadyOrbs = 50, kReadyMonsters = 15, kReadyBars = 5;
// Tall enough to meet any monster on the path, from however high it was thrown.
constexpr Vec2 kOrbBox{0.7f, 3.4f};

int wornOrb() { return wrapped(data.orb.myindex(), kItemsPerKind); }
int wornElement() { return wornOrb() % kElements; }

// If the pool has a look, its number ends the effect's name.
void fill(Pool<Effect>& pool, Object& place, int count, std::string name, float seconds,
          Effect::OnScroll onScroll, int layer = kEffectLayer) {
  pool.make = [=, &pool, place = Ref(place)]() -> Effect& {
    return addEffectObject(*place, pool.look ? name + std::to_string(pool.look()) : name, layer)
        .add<Effect>(seconds, onScroll);
  };
  pool.fixed = true;
  pool.Initialize(count);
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
  fill(magiczone, *orbposition, 24, "circle", 0.4f, Ends, kBehindFiguresLayer);
  fill(spwaneffect, object(), 10, "spawn", 0.4f, Stays);
  fill(hiteffect, object(), 60, "hit", 1, Drifts);
  fill(dieeffect, object(), 15, "death", 1, Stays);
  fill(chahiteffect, object(), 20, "herohit", 1, Stays);
  fill(healingeffect, object(), 3, "heal", 1, Stays);
  for (int element = 0; element < kElements; ++element)
    fill(skilleffect[element], object(), 40, fmt::format("skillhit{}", element), 1, Drifts);
}

void MonsterPool::onCreate() {
  stagemonster.look = [] { return wrapped(data.mystage(), kStagesPerCycle); };
  stagemonster.make = []() -> BattleMonster& {
    return spawner().makeMonster<StageMonster>(stageFigure(data.mystage()));
  };
  stagemonster.Initialize(kReadyMonsters);
}

void SliderPool::onCreate() {
  stagesld.Initialize(kReadyBars);
  damagetext.Initialize(NumberSpace::kMostNumbers);
  cridamagetext.Initialize(NumberSpace::kMostNumbers);
  bosssld.Initialize(1);
}

void SliderPool::showDamage(float damage, bool critical, Vec2 worldPoint, float pixelsUp) {
  numbers_.show(critical ? cridamagetext : damagetext,
                scene().camera.toCanvas(worldPoint) - Vec2{0, pixelsUp}, damage);
}

std::string stageFigure(int stage) { return fmt::format("stage{}", wrapped(stage, kStagesPerCycle)); }

}  // namespace torimel
