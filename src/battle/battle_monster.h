// What every monster does: it fades in, walks to the fight line, strikes the hero, takes orbs and skills,
// dies and fades out. A kind supplies its numbers and what its death brings. The spawner's object owns the
// monsters; one from a pool goes back to it at the end, and any other is destroyed.
#pragma once

#include "battle/hp_bar.h"
#include "platform/skeleton.h"
#include "platform/trigger.h"

namespace torimel {

class BattleMonster : public Pooled {
 public:
  explicit BattleMonster(std::string figure) : figure_(std::move(figure)) {}

  float hp() const { return nowhp; }

 protected:
  enum class Bar { Small, Boss, None };

  struct Traits {
    float hp = 1;
    Bar bar = Bar::Small;
    float size = 1;
    // How fast it plays its Attack clip.
    float attackTempo = 1;
    // On the boss bar. Empty takes the figure's own title.
    std::string title;
    // The lowest and highest point over its feet at which a skill's numbers begin.
    Vec2 skillNumberHeights{0.5f, 2};
    // Whether skills still strike the dead body.
    bool struckWhileFading = false;
  };

  // One contact of an orb or a skill: `count` blows of `damage` each, the critical factor included.
  struct Hit {
    float damage = 0;
    int count = 1;
    bool critical = false, bySkill = false;
  };

  // Runs each time the monster comes onto the field.
  virtual Traits setUp() = 0;
  // What its next blow takes from the hero.
  virtual float nextBlow() = 0;
  // Takes the hit from its HP. A kind may change `hit`; the damage numbers show what it is afterwards.
  virtual void suffer(Hit& hit);
  // Runs once, when the monster has left the spawner's list and count.
  virtual void onDeath() = 0;

 private:
  void onCreate() final;
  void onEnable() final;
  void update() final;
  void onContact(Trigger& other) final;

  void mergeIntoCrowd();
  void hitByOrb(Trigger& orb);
  void hitBySkill(int skill);
  void takeHit(Hit hit);
  void attack();
  void die();
  // Stops fighting and fades out, dead or carried off by the world.
  void leave();
  // A random point of the body, between the two heights.
  Vec2 pointOnBody(Vec2 heights) const;

  Routine onmonster();
  Routine offmonster();
  Routine hitmonster();
  Routine skilldamage(Hit hit, Vec2 point);

  std::string figure_;
  Traits traits_;
  Ref<Skeleton> skeletonAnimation;
  Ref<Object> shadow;
  Ref<Trigger> body_;
  Ref<HpsliderController> sldobj;
  Timer fadeIn_, flash_;
  float nowhp = 0;
  // Counts down to 0 as the monster disappears into a crowd, where it fights on unseen.
  int presence_ = 0;
  bool canhit = false, walking_ = false, atFightLine_ = false;
};

}  // namespace torimel
