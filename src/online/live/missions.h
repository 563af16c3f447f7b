// The daily and the repeatable missions: their goals, their rows and their claims. The rest of the game
// raises their counters through store/mission_progress.h.
#pragma once

#include <array>

#include "store/online_keys.h"
#include "ui/views.h"

namespace torimel {

inline constexpr int kRepeatableMissionRows = 6;
inline constexpr float kDailyMissionReward = 200, kRepeatableMissionReward = 10;

// These write the goals, as the main scene starts.
void setdailymission();
void setagainmission();

class missionpanel final : public Component {
 public:
  struct Row {
    BarView progress;
    Ref<Widget> canget;
    // Only a daily row has the claimed mark, and only a repeatable row's reward changes.
    Ref<Widget> lockpanel;
    Ref<Text> rewardcount;
  };

  std::array<Row, kDailyMissions> daily;
  std::array<Row, kRepeatableMissionRows> again;
  Ref<Widget> allgetbtn, allgetbtnagain;

  void checkalldailymission() const;
  void dailymissiongetreward(int n) const;
  void dailymissionallgetreward() const;

  void checkallagainmission() const;
  void againmissiongetreward(int n) const;
  void againmissionallgetreward() const;

 private:
  void onCreate() override;
  void checkdailymission(int n) const;
  void checkagainmission(int n) const;
};

}  // namespace torimel
