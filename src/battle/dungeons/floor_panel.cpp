/*
 * Lets the player choose a floor and then either fight there or sweep it. The choice lives in the
 * saved keys: nowlevel is the chosen floor, and a floor below maxlevel counts as cleared. Entering
 * hands over to DungeonRun, whereas a sweep goes through the dialog, takes tickets and grants
 * stones at once. Both the press that opens the dialog and the one that confirms it test the floor
 * and the tickets.
 */
#include "battle/dungeons/floor_panel.h"

#include "battle/dungeons/dungeon_run.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {

void FloorPanel::onDisable() {
  if (clearpanel.root) clearpanel.root->hide();
}

void FloorPanel::changeui() const {
  mydeongeontime->set(fmt::format("{} 초", runSeconds(dungeon_)));
  mydeongeonenter->set(std::to_string(tickets()()));
  mydeongeonlevel->set(fmt::format("{} 층", floors_.keys.nowlevel()));
  mydeongeononereward->set(changefloat(floors_.keys.onereward()));
  mydeongeonclearreward->set(floorIsCleared() ? changefloat(sweepReward(1)) : "0");
  canenter->show(tickets()() >= 1);
  canclear->show(tickets()() >= 1 && floorIsCleared());
}

void FloorPanel::backdeongeon() const {
  sound.starttouch();
  if (floors_.keys.nowlevel() < 2) return toast("최저 단계 입니다");
  floors_.keys.nowlevel -= 1;
  changeui();
}

void FloorPanel::nextdeongeon() const {
  sound.starttouch();
  if (floors_.keys.nowlevel() >= floors_.topFloor) {
    floors_.keys.maxlevel = floors_.topFloor;
    return toast("최고 단계입니다");
  }
  // With floor 3 chosen, maxlevel must be at least 4 to move on.
  if (!floorIsCleared()) return toast("이전 단계 클리어시 오픈됩니다");
  floors_.keys.nowlevel += 1;
  changeui();
}

void FloorPanel::enterdeongeon() const {
  if (tickets()() < 1) return noenter();
  if (!isBasement()) sound.starttouch();
  DungeonRun::Instance().enter(dungeon_);
}

void FloorPanel::noenter() const {
  if (isBasement()) sound.starttouch();
  toast(fmt::format("{} 입장에 필요한 '입장권'이 부족합니다", nameOf(dungeon_)));
}

void FloorPanel::entercleardeongeon() {
  if (!floorIsCleared()) return noclear();
  if (tickets()() < 1) return noenter();
  isBasement() ? sound.startget() : sound.starttouch();
  clearpanel.title->set(fmt::format("{} {}층 소탕", nameOf(dungeon_), floors_.keys.nowlevel()));
  clearpanel.open(tickets()());
  // Fills in the reward, which open() leaves as it was.
  changesld();
}

void FloorPanel::changesld() {
  // The slider is read first, because the reward is worked out from clearcount.
  clearpanel.readSlider(tickets()());
  clearpanel.reward->set(changefloat(sweepReward(clearpanel.clearcount)));
}

void FloorPanel::surecleardeongeon() const {
  if (!floorIsCleared()) return noclear();
  // The tickets are taken and the dialog is hidden before anything is granted, so a repeated press
  // finds it closed and pays nothing.
  if (!clearpanel.confirm(tickets())) return noenter();
  isBasement() ? sound.starttouch() : sound.startget();
  const float stones = sweepReward(clearpanel.clearcount);
  grant(floors_.stones, stones);
  toast(fmt::format("{} 소탕 {} 회 완료({} {} 획득)", nameOf(dungeon_), clearpanel.clearcount,
                    nameOf(floors_.stones), changefloat(stones)));
  changeui();
}

void FloorPanel::exitclearpanel() const {
  if (isBasement()) sound.starttouch();
  clearpanel.root->hide();
  changeui();
}

void FloorPanel::noclear() const {
  if (isBasement()) sound.starttouch();
  toast("현재 단계를 클리어시 소탕이 가능합니다");
}

float FloorPanel::sweepReward(int sweeps) const {
  // With onereward 50, killcount 12 and 3 sweeps this gives 50 * 12 * 3 = 1800 stones.
  return floors_.keys.onereward() * floors_.keys.killcount() * static_cast<float>(sweeps);
}

}  // namespace torimel
