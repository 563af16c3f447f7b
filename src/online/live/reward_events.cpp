/*
 * Three events share one claim step, which tests a saved mark, sets it, gives the goods and shows
 * their message. Each panel decides for itself whether a reward is open: by the days attended, the
 * packages bought or the upgrade points gathered. After every claim, paid or not, the panel
 * redraws from the store. Only the package event asks for a cloud save when it pays.
 */
#include "online/live/reward_events.h"

#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

// Pays the reward unless it has been claimed, and says whether it did.
bool claim(Saved<int>& claimed, const EventReward& reward) {
  if (claimed() != 0) return false;
  sound.startget();
  claimed = 1;
  give(reward.goods);
  toast(std::string(reward.toast));
  return true;
}

// Days count from 0, so an attendance count of 3 opens days 0, 1 and 2. The cap and the test for
// negative days also keep the day within the reward and mark lists, which are indexed only after
// this check.
bool dayHasCome(int day) { return day >= 0 && day < std::min(data.eventcnfcprcount(), kAttendanceDays); }

void claimAttendance(Saved<int>& claimed, const EventReward& reward) {
  if (!claim(claimed, reward)) toast("이미 출석보상을 획득하였습니다");
}

// The tier is not range checked here, so callers must pass one from 0 to kPackageEventTiers - 1.
bool packageTierIsOpen(int tier) { return data.eventtreasuretotalcount() >= kPackageEventGoals[tier]; }

bool upgradeTierIsOpen(int tier) { return data.eventtotalupgradepointcount() >= upgradeEventGoal(tier); }

}  // namespace

// The messages are written by hand and not built from the goods, so a changed amount has to be
// changed in both.
const std::array<EventReward, kAttendanceDays> kAttendanceRewards{{
    {{diamonds(5000)}, "다이아 5000개 획득 !"},
    {{dungeonKeys(10)}, "던전열쇠 10개 획득 !"},
    {{treasureKeys(100)}, "보물열쇠 100개 획득 !"},
    {{diamonds(10000)}, "다이아 10000개 획득 !"},
    {{dungeonKeys(20)}, "던전열쇠 20개 획득 !"},
    {{treasureKeys(200)}, "보물열쇠 200개 획득 !"},
    {{diamonds(15000)}, "다이아 15000개 획득 !"},
}};

// Every day has the same ad bonus, with a mark of its own, so a day can pay both this and its
// normal reward.
const EventReward kAttendanceAdBonus{{transcendenceStones(1)}, "장신구 초월석 1개 획득 !"};

const std::array<EventReward, kPackageEventTiers> kPackageEventRewards{{
    {{diamonds(5000)}, "다이아 5000개 획득 !"},
    {{diamonds(10000), treasureKeys(100)}, "다이아 10000개, 보물열쇠 100개 획득 !"},
    {{diamonds(15000), treasureKeys(300), transcendenceStones(1)},
     "다이아 15000개, 보물열쇠 300개, 장신구초월석 1개 획득 !"},
    {{diamonds(25000), treasureKeys(500), transcendenceStones(2)},
     "다이아 25000개, 보물열쇠 500개, 장신구초월석 2개 획득 !"},
    {{diamonds(35000), treasureKeys(700), transcendenceStones(3)},
     "다이아 35000개, 보물열쇠 700개, 장신구초월석 3개 획득 !"},
    {{diamonds(50000), treasureKeys(1000), transcendenceStones(5)},
     "다이아 50000개, 보물열쇠 1000개, 장신구초월석 5개 획득 !"},
}};

const EventReward kUpgradeEventReward{{diamonds(15000)}, "다이아 15000개 획득 !"};

// A new day may open while the page is shown.
void eventcnfcprpanel::onCreate() {
  hub().follow(*this, [this] { check(); });
}

void eventcnfcprpanel::getreward(int day) const {
  if (dayHasCome(day)) claimAttendance(data.eventcnfcprindex[day], kAttendanceRewards[day]);
  check();
}

// Reached after an ad, or directly with ad removal. The day and its mark are tested here again, so
// a repeated call pays nothing more.
void eventcnfcprpanel::getrewardad(int day) const {
  if (dayHasCome(day)) claimAttendance(data.eventcnfcpradindex[day], kAttendanceAdBonus);
  check();
}

void eventcnfcprpanel::check() const {
  for (int day = 0; day < kAttendanceDays; ++day) {
    cnfcprlockpanellist[day]->show(!dayHasCome(day));
    bagicrewardbtnlist[day]->show(dayHasCome(day));
    adrewardbtnlist[day]->show(dayHasCome(day));
    bagicrewardokaypanellist[day]->show(data.eventcnfcprindex[day]() != 0);
    adrewardokaypanelllist[day]->show(data.eventcnfcpradindex[day]() != 0);
  }
}

void eventtreasurepanel::onCreate() {
  hub().follow(*this, [this] { check(); });
}

void eventtreasurepanel::getreward(int tier) const {
  // The order matters: claim runs only for an open tier, and the save is made only if claim has
  // just paid.
  if (packageTierIsOpen(tier) && claim(data.eventtreasureindex[tier], kPackageEventRewards[tier]))
    hub().online.savedata();
  check();
}

void eventtreasurepanel::check() const {
  count->set(fmt::format("구매한 패키지 수 : {} 회", data.eventtreasuretotalcount()));
  for (int tier = 0; tier < kPackageEventTiers; ++tier) {
    const bool claimed = data.eventtreasureindex[tier]() != 0;
    canget[tier]->show(packageTierIsOpen(tier) && !claimed);
    okay[tier]->show(packageTierIsOpen(tier) && claimed);
  }
}

void eventupgradepointpanel::onCreate() {
  hub().follow(*this, [this] { changeui(); });
}

void eventupgradepointpanel::getreward(int tier) const {
  if (upgradeTierIsOpen(tier)) {
    // The result is not used, so a tier that was already claimed pays nothing and shows no
    // message.
    claim(data.eventupgradepointindex[tier], kUpgradeEventReward);
  } else {
    nopoint();
  }
  changeui();
}

void eventupgradepointpanel::nopoint() const { refuse("강화포인트가 부족합니다"); }

void eventupgradepointpanel::changeui() const {
  for (const Part& part : parts) part.text->set(floatText((*part.points)()) + " p");
  const float total = data.eventtotalupgradepointcount();
  for (int tier = 0; tier < kUpgradeEventTiers; ++tier) {
    const float goal = upgradeEventGoal(tier);
    const bool claimed = data.eventupgradepointindex[tier]() != 0;
    progress[tier].set(total, goal, fmt::format("( {} p / {} p )", floatText(total), floatText(goal)));
    // Below its goal a tier shows neither the lock nor the button, just the progress bar. The lock
    // here means claimed, unlike on the attendance page, where it means that the day has not come.
    lockpanellist[tier]->show(claimed);
    canbtnlist[tier]->show(upgradeTierIsOpen(tier) && !claimed);
  }
}

}  // namespace torimel
