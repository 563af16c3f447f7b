/*
 * Casts a skill by placing an effect object that runs itself from the moment it is shown.
 * castSkill picks the point and the behaviour: SkillVolume opens a tagged trigger box for a
 * moment, while Meteor falls first and then places a SkillVolume of its own. The tags in kShapes
 * lead back to the skill's number through skillOfTag.
 */
#include "battle/skill_objects.h"

#include "battle/effects.h"
#include "battle/field.h"
#include "platform/platform.h"
#include "platform/tween.h"
#include "ui/panel.h"

namespace torimel {
namespace {

struct SkillShape {
  std::string_view tag;
  Vec2 box;
  // Seconds until the box goes live.
  float windUp;
};

// A row's position is the skill's number, and the number modulo kElements is its element: skill 7
// is thunderskill1, and 7 % 5 = 2 picks "lightning". Reordering the rows would break both.
constexpr SkillShape kShapes[kSkills] = {{"fireskill0", {22, 8}, 0},     {"iceskill0", {3, 6}, 0},
                                         {"thunderskill0", {3, 6}, 0},   {"darkskill0", {3, 6}, 0},
                                         {"lightskill0", {3, 6}, 0},     {"fireskill1", {22, 10}, 0},
                                         {"iceskill1", {40, 25}, 0.3f},  {"thunderskill1", {20, 10}, 0.3f},
                                         {"darkskill1", {25, 25}, 0.3f}, {"lightskill1", {25, 25}, 0.3f}};
constexpr std::string_view kElementSounds[kElements] = {"fire", "water", "lightning", "dark", "light"};
constexpr int kFlameWave = 0, kMeteor = 5;

class SkillVolume final : public Component {
 public:
  explicit SkillVolume(const SkillShape& shape) : shape_(shape) {}

 private:
  void onEnable() override { start(strike()); }

  // With a wind-up of 0.3 the box is live from about 0.3 to 0.5 seconds, and the object goes at
  // 0.7.
  Routine strike() {
    if (shape_.windUp > 0) co_await waitSeconds(shape_.windUp);
    auto& box = object().add<Trigger>(Rect::around({}, shape_.box), shape_.tag);
    co_await waitSeconds(0.2f);
    box.live = false;
    co_await waitSeconds(0.2f);
    object().destroy();
  }

  const SkillShape& shape_;
};

template <class Behaviour, class... Args>
void place(Object& parent, std::string_view effect, Vec2 point, const Args&... args) {
  Object& made = addEffectObject(parent, effect);
  made.position = point;
  made.add<Behaviour>(args...);
  // Shown last, because the behaviours start in onEnable and Meteor reads its starting height
  // there.
  made.show();
}

// Falls harmlessly; its explosion carries the box.
class Meteor final : public Component {
 private:
  void onEnable() override {
    start(tween(0.25f, ease::inCubic, [this, top = object().position.y](float share) {
      object().position.y = mix(top, -screenFactor(), share);
    }));
    // The fall ends at 0.25 seconds, so the explosion takes the landing point. It is added to the
    // parent and so outlives the meteor, which goes at 0.5.
    after(0.3f, [this] {
      place<SkillVolume>(*object().parent(), "skill5boom", object().position, kShapes[kMeteor]);
    });
    after(0.5f, [this] { object().destroy(); });
  }
};

}  // namespace

std::optional<int> skillOfTag(std::string_view tag) {
  const auto* shape = std::ranges::find(kShapes, tag, &SkillShape::tag);
  if (shape == std::end(kShapes)) return {};
  return static_cast<int>(shape - kShapes);
}

void castSkill(Object& parent, int skill, Vec2 target) {
  if (openPanel() == Panel::None)
    platform().audio.playOnce(Channel::Effects, kElementSounds[skill % kElements]);
  const std::string effect = fmt::format("skill{}", skill);
  Vec2 point = skill > kFlameWave && skill < kMeteor ? target : monsterAreaCentre();
  if (skill == kMeteor) return place<Meteor>(parent, effect, {point.x, data.high});
  if (skill < kMeteor) point.y += screenFactor();
  place<SkillVolume>(parent, effect, point, kShapes[skill]);
}

}  // namespace torimel
