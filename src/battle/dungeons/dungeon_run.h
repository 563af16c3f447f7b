// The run through a dungeon, from the entry by way of the countdown to the button that pays it and returns to
// the stage. There is one run at a time, and closing the game pays it as it stands.
#pragma once

#include "battle/dungeons/dungeon_spawner.h"
#include "battle/dungeons/run_display.h"
#include "platform/singleton.h"

namespace torimel {

class DungeonRun final : public Singleton<DungeonRun> {
 public:
  RunDisplay display;
  DungeonSpawner monsters;

  // Takes the ticket, closes the menu and sends the hero in; without the ticket it does nothing.
  void enter(Dungeon dungeon);
  // Shows the run's totals as they now stand.
  void changeuideongeon() const { display.showTotals(dungeon_); }
  // The raid's boss has fallen.
  void clearRaid();
  // The button of every result and failure panel.
  void enddeongeon();

 private:
  enum class Phase { Away, WalkingIn, Fighting, Won, Lost };

  void onCreate() override;
  void onDestroy() override { settle(); }
  void startdeongeoncooltime();
  Routine startcooltimedeongeon();
  void stopdeongeon();
  void finish(bool won);
  void settle();
  void leave();

  Phase phase_ = Phase::Away;
  Dungeon dungeon_ = Dungeon::Basement;
  // The seconds left.
  int deongeoncooltime = 0;
  int beatenRaidLevel_ = 0;
};

}  // namespace torimel
