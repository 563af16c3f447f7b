// The fixture of the tests that play the real game. Each test begins in the main scene with a new account,
// and reads and writes the saved values through `data`.
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"
#include "playtest/playtest.h"
#include "store/data_controller.h"

namespace torimel {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

inline constexpr float kDay = 86400;

// The name of a control whose handler takes a number.
inline std::string nth(std::string_view handler, int index) { return fmt::format("{}({})", handler, index); }

// Allows four standard deviations.
inline void expectShare(int seen, int of, double chance) {
  const double expected = of * chance;
  EXPECT_NEAR(seen, expected, 4 * std::sqrt(expected * (1 - chance)));
}

class GameTest : public testing::Test, public Playtest {
 protected:
  explicit GameTest(PlaytestOptions options = {}) : Playtest(std::move(options)) { enter(); }

  // Closes the game and comes back into the main scene.
  void reenter(float secondsAway = 0) {
    restart(secondsAway);
    enter();
  }

  bool offers(const std::string& control) { return std::ranges::count(controls(), control) > 0; }
  bool shows(const std::string& text) { return std::ranges::count(texts(), text) > 0; }

  // Since the sounds were last asked for.
  int timesPlayed(const std::string& name) { return static_cast<int>(std::ranges::count(sounds(), name)); }

  // Taps a button of the menu, folding the sub-menu out if it is there: openMenu("showmissionpanel").
  void openMenu(const std::string& handler) {
    if (!offers("EnterController." + handler)) tap("EnterController.showsubmenupanel");
    tap("EnterController." + handler);
  }

  // Makes `change` at the very start of the step in which the next tap lands, so that the panel meets the tap
  // still showing what held before: the one moment at which a button can be stale.
  void changeAsTheNextTapLands(std::function<void()> change) {
    settle();
    platform().events.post(std::move(change));
  }

  // Steps until `done`, and says whether that came within so many seconds.
  [[nodiscard]] bool waitUntil(const std::function<bool()>& done, float seconds) {
    for (int left = framesFor(seconds); !done(); --left) {
      if (left == 0) return false;
      frames(1);
    }
    return true;
  }
};

}  // namespace torimel
