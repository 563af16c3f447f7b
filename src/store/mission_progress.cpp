/*
 * Turns events of the game into additions to the saved counters in data. One event may feed a
 * daily mission, the kill pass and a repeatable mission at once. Daily counts stop at their limit
 * or once claimed, while the repeatable counts here go on growing.
 */
#include "store/mission_progress.h"

#include "store/data_controller.h"

namespace torimel {
namespace {

// What each mission counts, in the order of their numbers.
enum DailyMission { kDailyTime, kDailyKill, kDailyDungeon, kDailyDraw, kDailyDragon };
// These numbers choose the saved group, so a new entry in the middle would move later missions
// onto other missions' counts.
enum RepeatableMission { kAgainTime, kAgainKill, kAgainDraw, kAgainUpgrade, kAgainDungeon, kAgainAccessory };

constexpr int kPassKills = 1000;

// A daily mission stands still once it is claimed or has reached `limit`.
void advance(DailyMissionKeys& mission, float by, float limit) {
  // The limit is checked before adding, so the last step may pass it: with a limit of 60, 59.5 and
  // a step of 1 give 60.5.
  if (mission.index() == 0 && mission.mycount() < limit) mission.mycount += by;
}

void complete(DailyMissionKeys& mission) {
  if (mission.index() == 0) mission.mycount = 1;
}

}  // namespace

void countPlayTime(float seconds) {
  advance(data.dailymission[kDailyTime], seconds, data.dailymission[kDailyTime].goalcount());
  data.againmission[kAgainTime].mycount += seconds;
}

void countStageKill() {
  advance(data.dailymission[kDailyKill], 1, kDailyKillGoal);
  if (data.pass[0].count() < kPassKills) data.pass[0].count += 1;
  data.againmission[kAgainKill].mycount += 1;
}

// Drawing 10 cards sets the daily count to 1 but adds 10 to the repeatable one.
void countDraw(float cards) {
  if (data.dailymission[kDailyDraw].mycount() < 1) complete(data.dailymission[kDailyDraw]);
  data.againmission[kAgainDraw].mycount += cards;
}

void countEquipmentUpgrade() { data.againmission[kAgainUpgrade].mycount += 1; }

void countDungeonEntry(bool dragonNest) {
  complete(data.dailymission[kDailyDungeon]);
  if (dragonNest) complete(data.dailymission[kDailyDragon]);
  data.againmission[kAgainDungeon].mycount += 1;
}

void countAccessoryTry() { data.againmission[kAgainAccessory].mycount += 1; }

}  // namespace torimel
