// The three events that pay fixed rewards: for attendance, for packages bought this month and for upgrade
// points. Each component sits on its page and refreshes it whenever it is shown.
#pragma once

#include <array>

#include "online/live/goods.h"
#include "platform/singleton.h"
#include "store/online_keys.h"
#include "ui/reward_goals.h"
#include "ui/views.h"

namespace torimel {

struct EventReward {
  Goods goods;
  std::string_view toast;
};

extern const std::array<EventReward, kAttendanceDays> kAttendanceRewards;
extern const EventReward kAttendanceAdBonus;
extern const std::array<EventReward, kPackageEventTiers> kPackageEventRewards;
extern const EventReward kUpgradeEventReward;

class eventcnfcprpanel final : public Singleton<eventcnfcprpanel> {
 public:
  std::array<Ref<Widget>, kAttendanceDays> cnfcprlockpanellist, bagicrewardokaypanellist,
      adrewardokaypanelllist;
  // The bright faces of each day's two claim buttons; a day that has not come shows them grey.
  std::array<Ref<Widget>, kAttendanceDays> bagicrewardbtnlist, adrewardbtnlist;

  void getreward(int day) const;
  void getrewardad(int day) const;

 private:
  void onCreate() override;
  void onEnable() override { check(); }
  void check() const;
};

class eventtreasurepanel final : public Component {
 public:
  Ref<Text> count;
  std::array<Ref<Widget>, kPackageEventTiers> canget, okay;

  void getreward(int tier) const;

 private:
  void onCreate() override;
  void onEnable() override { check(); }
  void check() const;
};

class eventupgradepointpanel final : public Component {
 public:
  struct Part {
    const Formula<float>* points;
    Ref<Text> text;
  };

  // The total and what it is made of.
  std::vector<Part> parts;
  std::array<BarView, kUpgradeEventTiers> progress;
  std::array<Ref<Widget>, kUpgradeEventTiers> canbtnlist, lockpanellist;

  void getreward(int tier) const;
  void nopoint() const;

 private:
  void onCreate() override;
  void onEnable() override { changeui(); }
  void changeui() const;
};

}  // namespace torimel
