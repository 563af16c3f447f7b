// The three passes, which follow the kills, the hero's level and the highest stage. Every tier pays once on
// the free track and once on the premium track.
#pragma once

#include <array>

#include "online/live/goods.h"
#include "store/online_keys.h"
#include "ui/views.h"

namespace torimel {

enum class PassTrack { Free, Premium };

int passTiers(int pass);
int passGoal(int pass, int tier);
Good passReward(int pass, PassTrack track, int tier);
float passPrice(int pass);

class passpanel final : public Component {
 public:
  // Either of the two blocks the claim button beneath.
  struct Tier {
    Ref<Widget> lockpanel, okaypanel;
  };
  struct View {
    BarView progress;
    // The offer of the premium track.
    Ref<Widget> buypanel;
    std::vector<Tier> free, premium;
  };

  std::array<View, kPasses> views;
  Ref<Widget> thankspanel;

  void checkcanpass(int pass) const;
  void getreward(int pass, PassTrack track, int tier) const;
  // Grants the premium track.
  void pripass(int pass);
  void exitthankspanel() const;

 private:
  void onCreate() override;

  // The pass whose premium was granted last.
  int index = 0;
};

}  // namespace torimel
