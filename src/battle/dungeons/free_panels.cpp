/*
 * Shows the saved progress of three dungeons and starts runs in them. Each panel redraws itself
 * when enabled, and the dragon panel again after a change of level, which it writes straight to
 * the saved data. The raid panel also compares the saved level with the one it last drew, since
 * that can move while the panel is open. Entering goes through one helper, which leaves the rest
 * to DungeonRun.
 */
#include "battle/dungeons/free_panels.h"

#include "battle/dungeons/dungeon_run.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"
#include "ui/views.h"

namespace torimel {
namespace {

void enter(Dungeon dungeon) {
  sound.starttouch();
  DungeonRun::Instance().enter(dungeon);
}

}  // namespace

void deongeon2panel::changeui() const {
  nowlevel->set(fmt::format("{} 단계", data.deongeon2mylevel()));
  DungeonRun::Instance().display.showSlimeLandReward(nowreward);
}

void deongeon2panel::enterdeongeon() const { enter(Dungeon::SlimeLand); }

void deongeon3panel::changeui() const {
  const Dragon& dragon = kDragons[dragonLevel()];
  showOnly(dragonlist, dragonLevel());
  // Dragon levels count from 0 in the data and from 1 on the screen.
  mylevel->set(fmt::format("{} 단계", dragonLevel() + 1));
  mybossdamage->set(changefloat(data.deongeon3mydamage()));
  monsterinfo->set(fmt::format("{}\n방어력 : {}\n추가점수 : {}", dragon.name, floatText(dragon.armor),
                               dragon.scoreFactor > 1 ? floatText(dragon.scoreFactor) + "배" : "없음"));
}

void deongeon3panel::backlevel() const {
  sound.starttouch();
  if (dragonLevel() == 0) return toast("최저 단계입니다");
  data.deongeon3mylevel = dragonLevel() - 1;
  changeui();
}

void deongeon3panel::nextlevel() const {
  sound.starttouch();
  const int next = dragonLevel() + 1;
  // This test has to come before kDragons[next] is read: with five dragons, next == 5 is one past
  // the end.
  if (next == std::ssize(kDragons)) return toast("최고 단계입니다");
  if (const int stage = kDragons[next].firstStage; data.maxstage() < stage)
    return toast(worldName(stage) + " 진입시 오픈됩니다");
  data.deongeon3mylevel = next;
  changeui();
}

void deongeon3panel::enterdeongeon() const { enter(Dungeon::DragonNest); }

void deongeon5panel::changeuideongeon5() {
  // Remembered so that update() redraws only when the saved level differs from what is on screen.
  shownLevel_ = data.deongeon5level();
  const bool complete = shownLevel_ >= kRaidLevels;
  enterbtn->show(!complete);
  completeNote->show(complete);
  showOnly(monsterimglist, raidBoss());
  deongeon5level->set(fmt::format("{} 단계", raidStep() + 1));
  deongeon5monstername->set(hud().randomstatgradelist[raidStep() % kGrades] + " " +
                            rademonstername[raidBoss()]);
  deongeon5monsterarmor->set("방어력 : " + floatText(rademonsterarmor[raidStep()]));
  deongeon5clearreward->set(floatText(complete ? raidDiamonds(raidStep()) : data.deongeon5diareward()));
  deongeon5hiddenper->set("히든보상 " + changeper(data.deongeon5hiddenper()));
}

// A new day starts the raid afresh, perhaps while the player is looking at it.
void deongeon5panel::update() {
  if (data.deongeon5level() != shownLevel_) changeuideongeon5();
}

void deongeon5panel::enterdeongeon() {
  // A raid already completed is only redrawn, which puts the note in the button's place.
  if (data.deongeon5level() >= kRaidLevels) return changeuideongeon5();
  enter(Dungeon::Raid);
}

}  // namespace torimel
