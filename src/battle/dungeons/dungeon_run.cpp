#include "battle/dungeons/dungeon_run.h"

#include "battle/character.h"
#include "battle/dungeons/dungeon_menu.h"
#include "battle/dungeons/run_account.h"
#include "platform/random.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/panel_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

int spawnsPerSecond(Dungeon dungeon) { return hasOneBoss(dungeon) ? 0 : hasFloors(dungeon) ? 3 : 1; }

}  // namespace

void DungeonRun::onCreate() {
  DungeonHooks& hooks = character().dungeon;
  hooks.reachedFightLine = [this] { startdeongeoncooltime(); };
  hooks.heroDied = [this] { stopdeongeon(); };
  hooks.backOnStage = [this] { leave(); };

  // The game was killed between a raid's payout and its button. That level must not pay again.
  if (data.backgroundindex() == numberOf(Dungeon::Raid) + 1 && data.bossindex() == 1)
    settleAccount(Dungeon::Raid, true);
}

void DungeonRun::enter(Dungeon dungeon) {
  if (phase_ != Phase::Away) return;
  if (Saved<int>* tickets = ticketsOf(dungeon)) {
    if ((*tickets)() < 1) return;
    *tickets -= 1;
  }
  countDungeonEntry(dungeon == Dungeon::DragonNest);
  hub().close(Panel::Dungeon);
  phase_ = Phase::WalkingIn;
  dungeon_ = dungeon;
  openAccount(dungeon);
  character().godeongeon(numberOf(dungeon));
  display.show(dungeon);
  PanelController::Instance().alloff();
  PanelController::Instance().onhpui();
}

void DungeonRun::startdeongeoncooltime() {
  if (phase_ != Phase::WalkingIn) return;
  phase_ = Phase::Fighting;
  if (hasFloors(dungeon_)) floorsOf(dungeon_).keys.nowtotalreward = 0;
  changeuideongeon();
  deongeoncooltime = runSeconds(dungeon_);
  start(startcooltimedeongeon());
}

Routine DungeonRun::startcooltimedeongeon() {
  if (hasOneBoss(dungeon_)) monsters.spwandeongeonmonster(dungeon_);
  while (deongeoncooltime > 0) {
    display.showTime(dungeon_, --deongeoncooltime);
    for (int left = spawnsPerSecond(dungeon_); left > 0; --left) monsters.spwandeongeonmonster(dungeon_);
    co_await waitSeconds(1);
  }
  character().stopFight();
  finish(data.dieindex() == 0 && dungeon_ != Dungeon::Raid);
}

// The countdown's next step ends the run, but a hero who falls on his way in has no countdown yet.
void DungeonRun::stopdeongeon() {
  deongeoncooltime = 0;
  if (phase_ == Phase::WalkingIn) finish(false);
}

void DungeonRun::clearRaid() {
  beatenRaidLevel_ = data.deongeon5level();
  // As after a stage's boss, this stays 1 until the hero is back at the start.
  data.bossindex = 1;
  character().celebrate();
  finish(true);
  data.diamond += raidDiamonds(data.deongeon5level());
  const bool lucky = rulesRandom.unit() <= data.deongeon5hiddenper();
  display.deongeon5hiddenreward->show(lucky);
  if (lucky) data.acechdnjfstone += 1;
  hud().changemoneyinstage();
}

void DungeonRun::finish(bool won) {
  stopRoutines();
  phase_ = won ? Phase::Won : Phase::Lost;
  display.showEnd(dungeon_, won);
}

void DungeonRun::enddeongeon() {
  if (phase_ != Phase::Won && phase_ != Phase::Lost) return;
  character().revive();
  hub().open(Panel::Dungeon);
  DungeonMenu::Instance().enterdeongeonsubpanel(dungeon_);
}

void DungeonRun::settle() {
  const Phase phase = std::exchange(phase_, Phase::Away);
  if (phase == Phase::Away) return;
  // A new day resets the raid, and yesterday's win must not skip a level of today's.
  const bool outdated = dungeon_ == Dungeon::Raid && data.deongeon5level() != beatenRaidLevel_;
  settleAccount(dungeon_, phase == Phase::Won && !outdated);
  data.backgroundindex = 0;
}

// Every return to the stage comes through here, so no run is left unpaid.
void DungeonRun::leave() {
  if (phase_ == Phase::Away) return;
  stopRoutines();
  settle();
  hud().changemoneyinstage();
  display.hide();
  monsters.shrinkPools();
}

}  // namespace torimel
