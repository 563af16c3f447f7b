#include "battle/dungeons/dungeon_run.h"

#include "battle/character.h"
#include "battle/dungeons/dungeon_menu.h"
#include "battle/dungeons/run_account.h"
#include "platform/random.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

int spawnsPerSecond(Dungeon dungeon) { return hasOneBoss(dungeon) ? 0 : hasFloors(dungeon) ? 3 : 1; }

}  // namespace

void DungeonRun::onCreate() {
  DungeonHooks& hooks = character().dungeon;
  hooks.reachedFightLine = [this] {
    if (phase_ == Phase::Running) start(startcooltime());
  };
  hooks.heroDied = [this] { cooltime_ = 0; };
  hooks.backOnStage = [this] { leave(); };
}

void DungeonRun::enter(Dungeon dungeon) {
  if (phase_ != Phase::Away) return;
  if (Saved<int>* tickets = ticketsOf(dungeon)) {
    if ((*tickets)() < 1) return;
    *tickets -= 1;
  }
  countDungeonEntry(numberOf(dungeon));
  hub().close(Panel::Dungeon);
  phase_ = Phase::Running;
  dungeon_ = dungeon;
  cooltime_ = runSeconds(dungeon);
  openAccount(dungeon);
  character().godeongeon(numberOf(dungeon));
  display.show(dungeon);
  PanelController::Instance().alloff();
  PanelController::Instance().onhpui();
}

Routine DungeonRun::startcooltime() {
  if (hasOneBoss(dungeon_)) monsters.spwandeongeonmonster(dungeon_);
  while (cooltime_ > 0) {
    display.showTime(dungeon_, --cooltime_);
    for (int left = spawnsPerSecond(dungeon_); left > 0; --left) monsters.spwandeongeonmonster(dungeon_);
    co_await waitSeconds(1);
  }
  character().stopFight();
  finish(data.dieindex() == 0 && dungeon_ != Dungeon::Raid);
}

void DungeonRun::clearRaid() {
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
  phase_ = Phase::Over;
  if (won) markRunWon(dungeon_);
  display.showEnd(dungeon_, won);
}

void DungeonRun::enddeongeon() {
  if (phase_ != Phase::Over) return;
  character().revive();
  hub().open(Panel::Dungeon);
  DungeonMenu::Instance().enterdeongeonsubpanel(dungeon_);
}

// Every return to the stage comes through here, the game's start included, so no run is left unpaid.
void DungeonRun::leave() {
  if (phase_ == Phase::Away && !unpaidRun()) return;
  if (phase_ == Phase::Away) toast(fmt::format("지난 던전({})의 결과를 정산했습니다", nameOf(*unpaidRun())));
  stopRoutines();
  phase_ = Phase::Away;
  settleAccount();
  hud().changemoneyinstage();
  display.hide();
  monsters.shrinkPools();
}

}  // namespace torimel
