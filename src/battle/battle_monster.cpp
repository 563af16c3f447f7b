/*
 * Carries a monster through one stay on the field. onEnable() takes fresh traits from the kind and
 * resets all state, since a pooled monster comes back used; the tags of the triggers it touches
 * then decide whether it is hit, stops to strike or is carried off. Orbs and skills meet in
 * takeHit(). Death and being carried off both end in leave(), which clears canhit, the flag that
 * keeps a fading monster from striking or dying twice, and starts the fade that releases it.
 */
#include "battle/battle_monster.h"

#include <ranges>

#include "battle/character.h"
#include "battle/field.h"
#include "battle/pools.h"
#include "battle/skill_objects.h"
#include "battle/spawner.h"
#include "platform/random.h"
#include "ui/panel.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

constexpr float kMoveSpeed = 2, kLongestReach = 1.6f;
constexpr int kFadeFrames = 24;
constexpr Vec2 kSparkHeights{0, 2}, kOrbNumberHeights{0.5f, 2};
constexpr float kSkillNumberSpacing = 50;
// More than this would stand above the screen.
constexpr int kMostSkillNumbers = 30;
// Any more monsters at the fight line would only cover each other.
constexpr int kLargestCrowdSeen = 24;

// Frame 0 is clear, 12 is halfway and 24 is full white.
Color fadeColor(int frame) { return mix(kClear, kWhite, static_cast<float>(frame) / kFadeFrames); }

}  // namespace

void BattleMonster::onCreate() {
  skeletonAnimation = object().add<Skeleton>(figure_);
  // Blows are timed by the clip's own event, so attackTempo sets how often the monster strikes as
  // well as how fast it moves.
  skeletonAnimation->onEvent = [this](std::string_view event) {
    if (event == "attack") attack();
  };
  shadow = addShadow(object(), skeletonAnimation->bounds().w);
  body_ = object().add<Trigger>(Rect{});
}

void BattleMonster::onEnable() {
  traits_ = setUp();
  nowhp = traits_.hp;
  canhit = body_->live = true;
  walking_ = atFightLine_ = false;
  presence_ = kFadeFrames;
  object().scale = Vec2{traits_.size, traits_.size} * screenFactor();
  // Those of a crowd reach differently far, so that they do not all stop on one spot.
  const Rect art = skeletonAnimation->bounds();
  const float reach = traits_.bar == Bar::Small ? rulesRandom.between(0, kLongestReach) : 0;
  // The reach moves only the left edge, the side it walks towards. With art.x = -1, art.w = 2 and
  // a reach of 1, the box runs from -1.5 to 0.5; with no reach, from -0.5 to 0.5.
  body_->box = {art.x + art.w / 4 - reach, art.y, art.w / 2 + reach, art.h};
  shadow->show();
  skeletonAnimation->flash = 0;
  skeletonAnimation->speed = 1;
  skeletonAnimation->play("Idle", true);
  spawner().monsterpositionlist.push_back(*this);

  sldobj = {};
  if (traits_.bar != Bar::None) {
    SliderPool& bars = SliderPool::Instance();
    sldobj = (traits_.bar == Bar::Boss ? bars.bosssld : bars.stagesld).take();
    sldobj->sld->tint.a = 1;
    sldobj->showFor(object(), nowhp, traits_.title.empty() ? skeletonAnimation->title() : traits_.title);
  }
  fadeIn_ = start(onmonster());
}

void BattleMonster::update() {
  if (walking_) object().position.x -= kMoveSpeed * kFrameTime;
  driftWithWorld(object());
  if (canhit && atFightLine_) mergeIntoCrowd();
}

// Those that came first are seen, and the others step out again as they fall.
void BattleMonster::mergeIntoCrowd() {
  // The list is in order of arrival, as onEnable() appends and leave() erases. Monsters still
  // walking count among the first too.
  const auto first = spawner().monsterpositionlist | std::views::take(kLargestCrowdSeen);
  const bool seen = std::ranges::find(first, Ref<BattleMonster>(*this)) != first.end();
  if (presence_ == (seen ? kFadeFrames : 0)) return;
  // One step per frame, so a full change takes 24 frames, and one that is reversed midway goes
  // back from where it stands.
  presence_ += seen ? 1 : -1;
  skeletonAnimation->color = fadeColor(presence_);
  shadow->show(seen);
  if (sldobj) sldobj->sld->tint.a = skeletonAnimation->color.a;
}

void BattleMonster::onContact(Trigger& other) {
  if (other.tag() == kOrbTag) {
    if (canhit) hitByOrb(other);
  } else if (other.tag() == kFightLine) {
    walking_ = false;
    atFightLine_ = true;
    skeletonAnimation->speed = traits_.attackTempo;
    if (canhit) skeletonAnimation->play("Attack", true);
  } else if (other.tag() == kReleaseLine) {
    if (canhit) leave();
  } else if (const auto skill = skillOfTag(other.tag())) {
    // No check of canhit here: a body that stays live while it fades is still struck.
    hitBySkill(*skill);
  }
}

void BattleMonster::hitByOrb(Trigger& orb) {
  sound.startmonsterhit();
  orb.object().find<Orb>()->release();
  effects().hiteffect.take().showAt(pointOnBody(kSparkHeights));
  // In C++ the remainder takes the sign of the index, so a negative element means none, and the
  // factor is 1 instead of a read before the array.
  const int element = data.orb.myindex() % kElements;
  const float power = element < 0 ? 1 : data.thrtjdpower[element]();
  const float damage = power * data.damage();
  takeHit({.damage = damage * data.randomdamage()});
}

void BattleMonster::hitBySkill(int skill) {
  const int element = skill % kElements;
  effects().skilleffect[element].take().showAt(pointOnBody(kSparkHeights));
  takeHit({.damage = data.damage() * data.skill[skill].power() * data.mytotalskilldamage() *
                     data.thrtjdpower[element]() * data.thrtjdtotalpower(),
           .count = data.skill[skill].hitcount(),
           .bySkill = true});
}

void BattleMonster::takeHit(Hit hit) {
  flash_.cancel();
  flash_ = start(hitmonster());
  // Rolled once per contact, so the blows of a skill are all critical or none is. With a damage of
  // 10, a critical factor of 2 and a count of 3, each blow becomes 20 and suffer() takes 60.
  hit.critical = rulesRandom.unit() <= data.mytotalcriper();
  if (hit.critical) hit.damage *= data.mytotalcridamage();
  suffer(hit);
  if (sldobj) sldobj->setHp(nowhp);

  // Comes before die(), which clears canhit, so that the killing blow still shows its numbers.
  if (openPanel() == Panel::None && (canhit || traits_.bar == Bar::Boss)) {
    start(skilldamage(hit, pointOnBody(hit.bySkill ? traits_.skillNumberHeights : kOrbNumberHeights)));
  }
  if (nowhp <= 0 && canhit) die();
}

// A monster whose HP became NaN could neither die nor strike, and the fight would never end. A hit as large
// as the HP, Infinity included, leaves none.
void BattleMonster::suffer(Hit& hit) {
  const float left = difference(nowhp, hit.damage * static_cast<float>(hit.count));
  if (!std::isnan(left)) nowhp = left;
}

void BattleMonster::attack() {
  if (canhit) character().takeBlow(nextBlow());
}

void BattleMonster::die() {
  leave();
  // Only a death lowers the count; a monster carried off at the release line leaves it as it was.
  --spawner().stagemonstercount;
  onDeath();
}

void BattleMonster::leave() {
  canhit = walking_ = false;
  body_->live = traits_.struckWhileFading;
  std::erase(spawner().monsterpositionlist, Ref<BattleMonster>(*this));
  shadow->hide();
  // Emptied as well as released, because a fading body may still be hit and must not write to a
  // bar that is back in its pool.
  if (const auto bar = std::exchange(sldobj, {})) bar->release();
  // Otherwise the fade-in would go on setting the colour and then start the walk.
  fadeIn_.cancel();
  start(offmonster());
}

Vec2 BattleMonster::pointOnBody(Vec2 heights) const {
  return object().position + Vec2{looksRandom.between(-1, 1), looksRandom.between(heights.x, heights.y)};
}

Routine BattleMonster::onmonster() {
  for (int frame = 0; frame < kFadeFrames; ++frame) {
    skeletonAnimation->color = fadeColor(frame);
    co_await nextFrame();
  }
  skeletonAnimation->color = kWhite;
  if (atFightLine_) co_return;
  walking_ = true;
  skeletonAnimation->play("Walk", true);
}

Routine BattleMonster::offmonster() {
  for (int frame = kFadeFrames; frame > 0; --frame) {
    // Never brighter than it was: one hidden in the crowd stays clear throughout, and one at 10
    // holds that until the count comes down to it.
    skeletonAnimation->color = fadeColor(std::min(frame, presence_));
    co_await nextFrame();
  }
  effects().dieeffect.take().showAt(object().position);
  release();
}

Routine BattleMonster::hitmonster() {
  // The flash is 0.75 for one frame, 0.5 for two and 0.25 for three.
  for (int step = 1; step < 4; ++step) {
    skeletonAnimation->flash = 1 - 0.25f * static_cast<float>(step);
    co_await waitFrames(step);
  }
  skeletonAnimation->flash = 0;
}

// An orb's single number takes the same way.
Routine BattleMonster::skilldamage(Hit hit, Vec2 point) {
  // The first number appears at once and the others one per frame, each 50 further on. The limit
  // cuts only what is shown, as suffer() has already taken the full count.
  for (int k = 0; k < std::min(hit.count, kMostSkillNumbers); ++k) {
    if (k > 0) co_await nextFrame();
    SliderPool::Instance().showDamage(hit.damage, hit.critical, point,
                                      kSkillNumberSpacing * static_cast<float>(k));
  }
}

}  // namespace torimel
