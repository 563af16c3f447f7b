// The menu hub's red dots, which tell the player where something can be collected.

#include "ui/enter_controller.h"
#include "ui/reward_goals.h"

namespace torimel {
namespace {

constexpr float kSoulStonesWorthADot = 100;

// Whether some tier has been reached and is not yet claimed.
bool anyUnclaimed(const Family<Saved<int>>& claimed, auto reached) {
  for (int tier = 0; tier < claimed.size(); ++tier) {
    if (claimed[tier]() == 0 && reached(tier)) return true;
  }
  return false;
}

bool checknoticemissionpanel() {
  // A count above the goal still lights the dot.
  const auto done = [](const MissionKeys& mission) { return mission.mycount() >= mission.goalcount(); };
  return std::ranges::any_of(data.dailymission, done) || std::ranges::any_of(data.againmission, done);
}

bool checknoticetreasurepanel() { return data.treasurekey() >= kKeysPerTreasureBox; }

// Claims are kept per tier: a count of 250 reaches the goals 100 and 200, so the dot stays lit
// until tiers 0 and 1 are both claimed.
bool checknoticepasspanel() {
  return anyUnclaimed(data.pass[0].freeindex,
                      [](int tier) { return data.pass[0].count() >= killPassGoal(tier); });
}

bool checknoticeupgradeevent() {
  const float points = data.eventtotalupgradepointcount();
  return anyUnclaimed(data.eventupgradepointindex,
                      [&](int tier) { return points >= upgradeEventGoal(tier); });
}

bool checknoticeattendance() {
  // Days count from zero, so a count of 3 opens days 0, 1 and 2.
  return anyUnclaimed(data.eventcnfcprindex, [](int day) { return day < data.eventcnfcprcount(); });
}

bool checknoticeeventsoulstonepanel() { return data.soulstone() >= kSoulStonesWorthADot; }

bool checknoticeeventtreasurepanel() {
  // A total of 8 reaches tiers 0 to 2, whose goals are 2, 4 and 8.
  return anyUnclaimed(data.eventtreasureindex,
                      [](int tier) { return data.eventtreasuretotalcount() >= kPackageEventGoals[tier]; });
}

// Returns `lit`, so that a parent's badge can gather those below it.
bool light(const Ref<Widget>& badge, bool lit) {
  // A badge may be unset; its state still counts for the parent.
  if (badge) badge->show(lit);
  return lit;
}

}  // namespace

void EnterController::checknoticeall() {
  // The inner badges come first because their results decide the outer ones. The sums use |=
  // rather than ||, which would skip the later calls once one is lit and leave their badges
  // showing an old state.
  bool event = light(badges.event0notice, checknoticeupgradeevent());
  event |= light(badges.event1notice, checknoticeattendance());
  event |= light(badges.noticeeventsoulstonepanel, checknoticeeventsoulstonepanel());
  event |= light(badges.noticeeventtreasure, checknoticeeventtreasurepanel());

  // The event badge passes its result on, so a single event dot also lights the sub-menu's.
  bool any = light(badges.noticeevent, event);
  any |= light(badges.noticemission, checknoticemissionpanel());
  any |= light(badges.noticemail, online.postIsWaiting());
  any |= light(badges.noticetreasruebox, checknoticetreasurepanel());
  any |= light(badges.noticepass, checknoticepasspanel());
  light(badges.submenu, any);
}

}  // namespace torimel
