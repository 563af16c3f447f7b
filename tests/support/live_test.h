// The fixture of the tests of the live services. The fight is stopped, so that whatever the player gains
// comes from the action under test.
#pragma once

#include <map>
#include <regex>

#include "battle/character.h"
#include "platform/ad_screen.h"
#include "store/smart_security.h"
#include "support/game_test.h"

namespace torimel {

class LiveTest : public GameTest {
 protected:
  // By how much each saved number has moved.
  using Changes = std::map<std::string, double>;

  explicit LiveTest(PlaytestOptions options = {}) : GameTest(std::move(options)) { sendHeroAway(); }

  // Comes back after so long, and takes the rest reward out of the way.
  void comeBack(float secondsAway) {
    reenter(secondsAway);
    sendHeroAway();
    if (offers("EnterController.getrestreward")) tap("EnterController.getrestreward");
  }

  void openTab(const std::string& panel, int tab) {
    if (data.uiindex() != 0) back();
    openMenu("show" + panel + "panel");
    tap(nth("EnterController.enter" + panel + "subpanel", tab));
  }

  // Everything that `act` changes, apart from what time changes by itself and what is worked out from the
  // rest.
  static Changes changesBy(const std::function<void()>& act) {
    static const std::regex kBystanders(
        ".*(power2?|effect|cost|cooltime|mission0mycount)|lastplaytime|rank.*|myrank.*|tokenindex");
    Changes before = numbers(), changes;
    act();
    for (const auto& [key, value] : numbers()) {
      if (value != before[key] && !std::regex_match(key, kBystanders)) changes[key] = value - before[key];
    }
    return changes;
  }

  Changes changesByTap(const std::string& control) {
    return changesBy([&] { tap(control); });
  }

  Changes changesByPurchase(const std::string& slot) {
    return changesBy([&] {
      tap(slot);
      tap("PurchaseSheet.confirm");
    });
  }

  void watchAd(const std::string& control) {
    tap(control);
    wait(AdScreen::kSeconds + 0.1f);
    tap("AdScreen.close");
  }

 private:
  static void sendHeroAway() {
    character().stopFight();
    character().object().hide();
  }

  static Changes numbers() {
    Changes values;
    for (const auto& key : SmartSecurity::registry<int>()) values[key] = SmartSecurity::GetInt(key);
    for (const auto& key : SmartSecurity::registry<float>()) values[key] = SmartSecurity::GetFloat(key);
    return values;
  }
};

}  // namespace torimel
