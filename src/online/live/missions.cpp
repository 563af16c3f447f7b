/*
 * Mission goals are written into the store, and every check compares a saved counter with its
 * saved goal. The panel redraws its rows when the hub calls it, and each claim tests its row again
 * before it pays, so claiming all can simply walk every row. A daily claim marks the row as done,
 * while a repeatable claim pays for the whole goals reached and keeps the remainder.
 */
#include "online/live/missions.h"

#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr float kDailyGoals[kDailyMissions] = {600, kDailyKillGoal, 1, 1, 1};
// setagainmission walks the store's list and not the panel's rows, so this table needs a goal for
// every mission in the store.
constexpr float kRepeatableGoals[] = {300, 500, 10, 10, 1, 1, 10};
// The first mission of either list counts seconds.
constexpr int kPlayTimeRow = 0;

bool dailyIsClaimable(int n) {
  const DailyMissionKeys& mission = data.dailymission[n];
  return mission.index() == 0 && mission.mycount() >= mission.goalcount();
}

// The diamonds for every whole goal that the count holds.
float repeatableReward(int n) {
  const MissionKeys& mission = data.againmission[n];
  // A count of 1250 against a goal of 500 holds two whole goals and gives 20 diamonds.
  const float reward = kRepeatableMissionReward * std::floor(mission.mycount() / mission.goalcount());
  // A goal of 0 makes the division infinite or not a number, and both come out as no reward.
  return std::isfinite(reward) && reward > 0 ? reward : 0;
}

void showProgress(const BarView& bar, const MissionKeys& mission, int n) {
  const auto format = n == kPlayTimeRow ? changetime : floatText;
  bar.set(mission.mycount(), mission.goalcount(),
          fmt::format("( {} / {} )", format(mission.mycount()), format(mission.goalcount())));
}

void pay(float diamonds) {
  sound.startget();
  data.diamond += diamonds;
  hud().changemoneyinmissionpanel();
}

}  // namespace

void setdailymission() {
  for (int n = 0; n < data.dailymission.size(); ++n) data.dailymission[n].goalcount = kDailyGoals[n];
}

void setagainmission() {
  for (int n = 0; n < data.againmission.size(); ++n) data.againmission[n].goalcount = kRepeatableGoals[n];
}

// Kills and the clock count towards the missions while the panel is open.
void missionpanel::onCreate() {
  hub().follow(*this, [this] {
    checkalldailymission();
    checkallagainmission();
  });
}

void missionpanel::checkalldailymission() const {
  for (int n = 0; n < kDailyMissions; ++n) {
    checkdailymission(n);
    if (dailyIsClaimable(n)) allgetbtn->show();
  }
}

void missionpanel::checkdailymission(int n) const {
  const bool claimed = data.dailymission[n].index() != 0;
  // The claim sets the count back to 0, so a claimed row draws a full bar of 1 out of 1 instead of
  // its counter.
  claimed ? daily[n].progress.set(1, 1, "") : showProgress(daily[n].progress, data.dailymission[n], n);
  daily[n].lockpanel->show(claimed);
  daily[n].canget->show(dailyIsClaimable(n));
}

void missionpanel::dailymissiongetreward(int n) const {
  if (dailyIsClaimable(n)) {
    pay(kDailyMissionReward);
    // This mark is what stops a second payment, as dailyIsClaimable wants it to be 0.
    data.dailymission[n].index = 1;
    data.dailymission[n].mycount = 0;
  }
  checkdailymission(n);
}

void missionpanel::dailymissionallgetreward() const {
  for (int n = 0; n < kDailyMissions; ++n) dailymissiongetreward(n);
  sound.startget();
  allgetbtn->hide();
}

void missionpanel::checkallagainmission() const {
  for (int n = 0; n < kRepeatableMissionRows; ++n) {
    checkagainmission(n);
    if (repeatableReward(n) > 0) allgetbtnagain->show();
  }
}

void missionpanel::checkagainmission(int n) const {
  showProgress(again[n].progress, data.againmission[n], n);
  again[n].rewardcount->set(std::to_string(toInt(repeatableReward(n))));
  again[n].canget->show(repeatableReward(n) > 0);
}

void missionpanel::againmissiongetreward(int n) const {
  if (const float reward = repeatableReward(n); reward > 0) {
    pay(reward);
    MissionKeys& mission = data.againmission[n];
    // The reward was worked out from the old count, so the count is cut only now. From 1250 with a
    // goal of 500, 250 stay towards the next reward. The goal cannot be 0 here, since the reward
    // would then have been 0.
    mission.mycount = std::fmod(mission.mycount(), mission.goalcount());
  }
  checkagainmission(n);
}

void missionpanel::againmissionallgetreward() const {
  for (int n = 0; n < kRepeatableMissionRows; ++n) againmissiongetreward(n);
  sound.startget();
  allgetbtnagain->hide();
}

}  // namespace torimel
