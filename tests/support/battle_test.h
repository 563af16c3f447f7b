// The fixture of the tests that watch the fight.
#pragma once

#include "battle/field.h"
#include "battle/spawner.h"
#include "support/game_test.h"

namespace torimel {

class BattleTest : public GameTest {
 protected:
  using GameTest::GameTest;

  static int monsters() { return static_cast<int>(spawner().monsterpositionlist.size()); }
  static float hpOfMonsters() {
    float sum = 0;
    for (const auto& monster : spawner().monsterpositionlist) sum += monster->hp();
    return sum;
  }

  // Takes the luck out of the hero's blows: every orb of the first element does exactly `damage`.
  static void strikeFor(float damage) {
    data.mytotaldamage = damage;
    data.randomdamage = 1;
    data.mytotalcriper = -1;
  }
  static void makeInvulnerable() {
    data.mytotalhp = 1e30f;
    data.playernowhp = 1e30f;
  }

  // These throw if what they wait for does not come.
  void await(const std::function<bool()>& done, float seconds = 30) {
    if (!waitUntil(done, seconds)) throw std::runtime_error("the fight did not get that far");
  }
  void awaitMonsters() {
    await([] { return monsters() > 0; });
  }
  void awaitControl(const std::string& control) {
    await([&] { return offers(control); });
  }

  void challengeBoss() {
    tap("EnterController.entersureboss");
    settle();
    await([] { return spawner().canenterboss; });
    tap("StageMonsterSpwan.goboss");
  }
  void fleeFromBoss() {
    challengeBoss();
    awaitMonsters();
    tap("EnterController.runboss");
    awaitControl("Character.sureagainboss");
  }
  bool hudIsBack() { return offers("EnterController.showheropanel"); }
};

}  // namespace torimel
