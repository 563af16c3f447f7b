// A player who taps anything, from three saves and on three shapes of screen, while the network comes and
// goes and the game is restarted. TORIMEL_SEED and TORIMEL_MOVES make it try other and longer runs.

#include "platform/random.h"
#include "store/currency.h"
#include "support/screen_shapes.h"
#include "whole_game/scripted_game.h"

namespace torimel {
namespace {

int fromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : otherwise;
}

class RandomTapper : public testing::TestWithParam<std::tuple<const char*, int, ScreenShape>> {
 protected:
  void move() {
    const int roll = dice_.below(1000);
    if (roll < 6) return restart();
    if (roll < 16) return game_.run("network {}", dice_.below(3) == 0 ? "off" : "on");
    if (roll < 20)
      return game_.run("operator post --all --title 선물 --item diamond=500 --item treasurekey=3");
    if (roll < 70) return game_.run("back");
    if (roll < 130) return game_.run("frames {}", 1 << dice_.below(11));
    useAnyControl();
  }

  void useAnyControl() {
    const auto choices = game_.choices();
    if (choices.empty()) return game_.run("wait 1");
    const std::string& control = choices[dice_.below(static_cast<int>(choices.size()))];
    if (dice_.below(12) == 0) return game_.run("hold {} {}", control, dice_.below(90));
    game_.use(control, dice_.between(0, 1.2f));
  }

  void restart() {
    constexpr int kTimesAway[] = {0, 0, 400, 7200, 90000, 900000};
    game_.run("network on");
    game_.run("restart {}", kTimesAway[dice_.below(std::ssize(kTimesAway))]);
    game_.run("enter");
  }

  static void expectNoDebts() {
    for (int i = 0; i < kCurrencies; ++i)
      EXPECT_GE(balance(static_cast<Currency>(i)), 0) << nameOf(static_cast<Currency>(i));
    for (const EquipmentKeys& kind : data.equipment) {
      for (const ItemKeys& item : kind.item) EXPECT_GE(item.count(), 0) << item.count.key();
    }
    for (const SkillKeys& skill : data.skill) EXPECT_GE(skill.count(), 0) << skill.count.key();
    for (const LegacyKeys& legacy : data.legacy) EXPECT_GE(legacy.count(), 0) << legacy.count.key();
  }

  // The toast and the banner stay for seconds, whatever opens or closes under them in the meantime.
  void expectNoNoticeOverAnything() {
    for (const std::string& problem : game_.problems()) {
      if (problem.starts_with("the notice ")) ADD_FAILURE() << "panel " << data.uiindex() << ": " << problem;
    }
  }

  bool onTheStageWithTheMenuInReach() {
    return data.uiindex() == 0 && data.backgroundindex() == 0 && data.bossindex() == 0 &&
           game_.offers("EnterController.showheropanel");
  }

  // From wherever the tapper is, the back key, some patience and whatever is offered must lead to the stage,
  // and there the fight must go on by itself: monsters fall, or the hero does.
  void expectAWayBackToTheFight() {
    game_.run("network on");
    for (int tries = 0; !onTheStageWithTheMenuInReach(); ++tries) {
      ASSERT_LT(tries, 200) << "no way out of " << testing::PrintToString(game_.texts());
      data.uiindex() != 0 && tries % 3 == 0 ? game_.run("back") : useAnyControl();
      game_.run("wait 2");
    }
    const float kills = data.againmission[1].mycount();
    for (int second = 0; data.againmission[1].mycount() == kills && data.dieindex() == 0; ++second) {
      ASSERT_LT(second, 600) << "the fight is stuck";
      game_.run("wait 1");
    }
  }

  const std::uint32_t seed_ = fromEnvironment("TORIMEL_SEED", 0) + std::get<1>(GetParam());
  ScriptedGame game_{{.seed = seed_,
                      .screenWidth = std::get<2>(GetParam()).first,
                      .screenHeight = std::get<2>(GetParam()).second}};
  Random dice_;
};

TEST_P(RandomTapper, NeverBreaksTheGame) {
  dice_.seed(seed_);
  game_.run("sample {}", std::get<0>(GetParam()));
  for (int moves = 1, last = fromEnvironment("TORIMEL_MOVES", 4000); moves <= last && !HasFailure();
       ++moves) {
    move();
    expectNoDebts();
    expectNoNoticeOverAnything();
    if (moves % 200 == 0) expectAWayBackToTheFight();
  }
}

INSTANTIATE_TEST_SUITE_P(WholeGame, RandomTapper,
                         testing::Combine(testing::Values("new", "middling", "late"), testing::Values(1, 2),
                                          screenShapes()),
                         [](const auto& info) {
                           const ScreenShape& shape = std::get<2>(info.param);
                           return fmt::format("{}_{}_{}x{}", std::get<0>(info.param), std::get<1>(info.param),
                                              shape.first, shape.second);
                         });

}  // namespace
}  // namespace torimel
