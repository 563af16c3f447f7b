/*
 * Leads the player to the boss and back, with one phase deciding which buttons and panels are
 * shown. goboss() starts the approach, gostage() calls it off, runboss() flees from the fight and
 * answerRetry() settles what follows a flight. The last three do nothing outside their own phase,
 * so a late or repeated tap has no effect.
 */
#include "battle/boss_gate.h"

#include "battle/character.h"
#include "battle/field.h"
#include "battle/spawner.h"
#include "battle/world.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr char kOnlyOnStage[] = "스테이지에서만 도전할 수 있습니다";

}  // namespace

void BossGate::showPhase(Phase phase) {
  phase_ = phase;
  gobossbtn->show(phase != Phase::Fight);
  runbossbtn->show(phase == Phase::Fight);
  onbosspanel->show(phase == Phase::Approach);
  againbosspanel->show(phase == Phase::Fled);
  if (phase == Phase::None) return;
  nosureboss();
  (phase == Phase::Fled ? againbosstext : onbosstext)->set(stageLabel());
}

void BossGate::entersureboss() const {
  sound.starttouch();
  if (inDungeon()) return toast(kOnlyOnStage);
  sound.starttouch();
  mybosstt->set(stageLabel());
  surebosspanel->show();
}

void BossGate::goboss() {
  if (inDungeon()) return toast(kOnlyOnStage);
  // entersureboss() opens its panel without this check, so the refusal has to be here.
  if (!spawner().canenterboss) return toast("스테이지 몬스터를 모두 처치하고 도전해주세요");
  PanelController::Instance().alloff();
  PanelController::Instance().onhpui();
  sound.startwarn();
  character().stopFight();
  // The boss is now the only monster to count, and BattleMonster::die() takes off that one.
  spawner().stagemonstercount = 1;
  data.backgroundmoveindex = kWorldScrolls;
  data.bossindex = 1;
  // Compared before mystage is set to maxstage below; after that the two would always agree.
  if (data.mystage() / kStagesPerWorld != data.maxstage() / kStagesPerWorld)
    character().nextstagepanel->drop();
  data.mystage = data.maxstage();
  BackGroundController::Instance().changebackground();
  showPhase(Phase::Approach);
}

void BossGate::gostage() {
  if (phase_ != Phase::Approach) return;
  sound.starttouch();
  spawner().stagemonstercount = 0;
  data.bossindex = 0;
  showPhase(Phase::None);
  returnHud();
}

void BossGate::runboss() {
  if (phase_ != Phase::Fight) return;
  sound.starttouch();
  // Cleared before flee(), so that a phase set in the course of the flight is not wiped out.
  showPhase(Phase::None);
  character().flee();
  returnHud();
}

void BossGate::lateUpdate() {
  // Read again on each frame, as the last monster may fall while the panel is open.
  if (surebosspanel->shown()) gateOpen->show(spawner().canenterboss);
}

void BossGate::answerRetry(bool again) {
  if (phase_ != Phase::Fled) return;
  sound.starttouch();
  showPhase(Phase::None);
  character().returnFromFlight(again);
}

void returnHud() {
  // Any open panel but the buff panel keeps the HUD as it is.
  if (!aPanelIsOpen() || openPanel() == Panel::Buff) PanelController::Instance().allon();
}

}  // namespace torimel
