// The hero, who sets the rhythm of the battle: he walks to the fight line, stands while the world scrolls,
// swings while there are monsters, and takes the fight from one place to another. What is added to his object
// as a child, such as an aura, stands at his feet and has his scale.
#pragma once

#include <optional>

#include "battle/curtain.h"
#include "battle/hero_figure.h"
#include "platform/singleton.h"
#include "ui/views.h"

namespace torimel {

// What the hero tells the dungeons. DungeonRun connects all three.
struct DungeonHooks {
  // He has begun to attack.
  std::function<void()> reachedFightLine;
  // The field is cleared and dieindex raised. He lies there until he is revived.
  std::function<void()> heroDied;
  // The fight has restarted on the stage, from a dungeon or not: any run is over.
  std::function<void()> backOnStage;
};

class Character final : public Singleton<Character> {
 public:
  static constexpr float kReviveSeconds = 3;

  BarView hpsld;
  // His likeness in the HUD, which wears what he wears.
  Ref<Skeleton> portrait;
  Ref<Curtain> nextstagepanel;
  Ref<Widget> revivepanel;
  DungeonHooks dungeon;

  // These two follow the saved values.
  void setattackspeed();
  void changeskin();
  void healing();
  void takeBlow(float damage);

  // Clears the field and stops the attack. Nothing more happens until the fight restarts.
  void stopFight();
  // Restarts the fight at the start of the current stage, whatever was going on.
  void revive();
  // The same for an orb that has just been put on. Call it once the orb's values are saved.
  void restartForNewOrb();
  // Restarts the fight in a dungeon, whatever was going on.
  void godeongeon(int index);
  // Stops the attack and strikes the pose of victory, until the fight restarts.
  void celebrate();

  // The world has scrolled to the next wave, or to the boss.
  void startfight();
  void restAfterWave();
  void leaveForNextStage();
  void flee();
  void returnFromFlight(bool againboss);

 private:
  void onCreate() override;
  void onStart() override;
  void update() override;
  void onContact(Trigger& other) override;

  void walk();
  void reachFightLine();
  void reachFlightEdge();
  void restart();
  void changebackground();
  void sethp();
  void changehp();
  void die();
  Routine awaitRevival();

  void startAttack();
  void stopAttack();
  Routine attackcor();
  void attack();
  Routine checkcanskill();
  void skilluse(int index);
  void gobackground();

  Ref<HeroFigure> skeletonAnimation;
  Timer attackLoop_;
  // The delayed half of a death or a retry, which any restart calls off.
  Timer pendingRestart_;
  float moveadd = 1;
  float fullHp_ = 1;
  std::optional<float> shownHp_;
};

inline Character& character() { return Character::Instance(); }

}  // namespace torimel
