/*
 * Builds a small stage with the worn hero and three monsters, and plays a skill on it in an
 * endless loop. `addTo` makes the scene and `play` picks the skill, stops what is running and
 * starts `cast`, which repeats until the next change. Effects are children of one object, so each
 * round can clear the last one's with a single call.
 */
#include "content/screens/skill_preview.h"

#include "battle/field.h"
#include "content/kit/figures.h"
#include "platform/particles.h"
#include "platform/tween.h"

namespace torimel {
namespace {

// Skill 0 strikes the crowd, 1 to 4 a single target, 5 is the meteor, and from 6 on the effect
// stands on the ground.
constexpr int kMeteor = 5, kFirstGroundSkill = 6;
// In world units from the middle of the ground.
constexpr Vec2 kHeroAt{-5.5f, 0}, kCrowdAt{1.7f, 0}, kBetweenTargets{2.2f, 0}, kChest{0, 1};
constexpr Vec2 kMeteorFrom{kCrowdAt.x, 9}, kMeteorTo{kCrowdAt.x, 1.5f};
// Both the fall and the wait in `cast` use this, so the burst appears as the meteor lands.
constexpr float kFallSeconds = 0.3f;

}  // namespace

SkillPreview& SkillPreview::addTo(Widget& parent) {
  auto& frame = parent.stack();
  auto& view = viewport(frame, {.margin = 4});
  view.addChild<Image>(Layout{}, Picture::file("backdrops/dungeons/basement"), Image::Fit::Cover);
  auto& stage = view.addChild<Stage>(Layout{}, Vec2{0.5f, 0.86f}, 0.44f);
  plate(frame, {.radius = 14, .outline = 5, .rim = theme::kRim, .rimWidth = 3});

  auto& preview = frame.add<SkillPreview>();
  preview.hero_ = wornHero(stage, kHeroAt);
  for (const float place : {-1.0f, 0.0f, 1.0f}) {
    // The monsters stand at x = -0.5, 1.7 and 3.9. The first is nearest to the hero, and
    // single-target skills rely on that.
    preview.targets_.push_back(standFigure(stage, "stage0", kCrowdAt + kBetweenTargets * place));
  }
  preview.effects_ = stage.addChild();
  return preview;
}

void SkillPreview::play(int skill) {
  // The timer has to be asked too: `skill_` starts at 0, so comparing numbers alone would refuse
  // the first `play(0)`.
  if (skill == skill_ && casting_.running()) return;
  skill_ = skill;
  // Also ends a meteor's fall, which would otherwise go on moving an object that the new round
  // destroys.
  stopRoutines();

  casting_ = start(cast());
}

Object& SkillPreview::spawn(const std::string& effect, Vec2 at) {
  Object& object = effects_->addChild();
  object.position = at;
  object.add<ParticleEffect>(effect).layer = kFigureLayer + 1;
  return object;
}

void SkillPreview::drop(Ref<Object> meteor) {
  start(tween(kFallSeconds, ease::inCubic,
              [meteor](float t) { meteor->position = mix(kMeteorFrom, kMeteorTo, t); }));
}

Routine SkillPreview::cast() {
  const std::string effect = fmt::format("skill{}", skill_);
  const bool singleTarget = skill_ > 0 && skill_ < kMeteor;
  while (true) {
    effects_->destroyChildren();
    hero_->speed = 2;
    hero_->play("Attack", false);
    co_await waitSeconds(0.3f);

    if (skill_ == kMeteor) {
      drop(spawn(effect, kMeteorFrom));
      co_await waitSeconds(kFallSeconds);
      spawn(effect + "boom", kMeteorTo);
    } else if (skill_ >= kFirstGroundSkill) {
      spawn(effect, kCrowdAt);
      co_await waitSeconds(0.3f);
    } else {
      // For one target this is (-0.5, 1), the chest of the first monster.
      spawn(effect, (singleTarget ? kCrowdAt - kBetweenTargets : kCrowdAt) + kChest);
    }
    for (const auto& target : targets_) {
      spawn(fmt::format("skillhit{}", skill_ % kElements), target->object().position + kChest * 0.6f);
      if (singleTarget) break;
    }

    // A round takes 0.3 + 0.45 + 0.35 = 1.1 seconds, or 1.4 for the meteor and the ground skills
    // with their extra wait.
    co_await waitSeconds(0.45f);
    hero_->speed = 1;
    hero_->play("Idle", true);
    co_await waitSeconds(0.35f);
  }
}

}  // namespace torimel
