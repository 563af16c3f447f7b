#include "store/mission_progress.h"

#include "store/data_controller.h"

namespace torimel {
namespace {

constexpr int kDragonNest = 3, kDailyKills = 100, kPassKills = 1000;

// A daily mission stands still once it is claimed or has reached `limit`.
void advance(DailyMissionKeys& mission, float by, float limit) {
  if (mission.index() == 0 && mission.mycount() < limit) mission.mycount += by;
}

void complete(DailyMissionKeys& mission) {
  if (mission.index() == 0) mission.mycount = 1;
}

}  // namespace

void countPlayTime(float seconds) {
  advance(data.dailymission[0], seconds, data.dailymission[0].goalcount());
  data.againmission[0].mycount += seconds;
}

void countStageKill() {
  advance(data.dailymission[1], 1, kDailyKills);
  if (data.pass[0].count() < kPassKills) data.pass[0].count += 1;
  data.againmission[1].mycount += 1;
}

void countDraw(float cards) {
  if (data.dailymission[3].mycount() < 1) complete(data.dailymission[3]);
  data.againmission[2].mycount += cards;
}

void countEquipmentUpgrade() { data.againmission[3].mycount += 1; }

void countDungeonEntry(int dungeon) {
  complete(data.dailymission[2]);
  if (dungeon == kDragonNest) complete(data.dailymission[4]);
  data.againmission[4].mycount += 1;
}

void countAccessoryTry() { data.againmission[5].mycount += 1; }

}  // namespace torimel
