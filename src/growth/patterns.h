// The pattern tab: each magic stone raises one of eight patterns at random, and diamonds buy a fresh start.
// The canvas owns the widgets.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "store/growth_keys.h"
#include "ui/views.h"

namespace torimel {

inline constexpr float kPatternResetPrice = 1000;

class PatternUpgrade final : public Singleton<PatternUpgrade> {
 public:
  struct Pattern {
    std::string name, stat;
    Ref<Text> level, power;
    // Lights the pattern's emblem up.
    std::function<void()> patternupgrade;
  };

  std::array<Pattern, kPatterns> patterun;
  Ref<Widget> canupgradebtn, canreset, sureresetpanel;
  // The stones that the player will hold after the reset.
  Ref<Text> refund;

  void upgrade();
  void cantupgrade() const;
  void gosurereset() const;
  void surereset();

 private:
  void onCreate() override;
  void onEnable() override;
  void changeui() const;
  void changeuiindex(int n) const;
  void writeTexts(int n) const;
  void checkcan() const;
};

}  // namespace torimel
