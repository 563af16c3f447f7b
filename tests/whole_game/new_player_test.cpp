// A new player's first hour, by taps alone: nothing here writes a saved value.

#include "whole_game/scripted_game.h"

namespace torimel {
namespace {

// The parameters are width, height and seed. Since run throws when a command fails, a control that
// may be missing goes through tapIfOffered, and the others must be there when their turn comes.
class NewPlayer : public testing::TestWithParam<std::tuple<int, int, std::uint32_t>> {
 protected:
  bool tapIfOffered(const std::string& control) {
    if (!game_.offers(control)) return false;
    game_.run("tap {}", control);
    return true;
  }

  // Opens a panel, taps what it offers of `controls` in their order, and closes it.
  void visit(const std::string& panel, const std::vector<std::string>& controls) {
    if (!tapIfOffered("EnterController." + panel)) {
      // A button that is not in reach is looked for in the submenu, where the second tap must find
      // it.
      game_.run("tap EnterController.showsubmenupanel");
      game_.run("tap EnterController.{}", panel);
    }
    for (const std::string& control : controls) {
      if (control == "HeroUpgrade.upgrade" && game_.offers(control)) {
        game_.run("hold {} 90", control);
      } else if (tapIfOffered(control)) {
        game_.run("wait 1");
      }
    }
    game_.run("back");
  }

  // Steps without a case are left to the round's other visits and boss fights. The reward is tried
  // for at each call, and a step not yet finished comes up again next round.
  void followTheQuest() {
    switch (data.questindex()) {
      case 3: visit("enterrandomboxpanel", {"EqRandomboxpanel.box(4)"}); break;
      case 4:
        visit("enterrandomboxpanel",
              {"EnterController.enterrandomboxsubpanel(1)", "skillrandomboxpanel.box(0)"});
        break;
      case 5: craftOneKey(); break;
      case 6: visit("showlegacypanel", {"legacypanel.box8"}); break;
      case 7: visit("showbuffpanel", {"AdController.showbuffad"}); break;
      case 8: visit("showshoppanel", {"shoppanel.buydia(0)"}); break;
    }
    tapIfOffered("TextController.getrewardquest");
  }

  void craftOneKey() {
    for (const char* command :
         {"tap EnterController.showsubmenupanel", "tap EnterController.showmakepanel",
          "tap makepanel.suremakebtn(6)", "slide makepanel.changesld 1", "tap makepanel.suremake", "back"}) {
      // The format string is checked at compile time, so a command held in a variable goes in as
      // an argument.
      game_.run("{}", command);
    }
  }

  void growStronger() {
    visit("showheropanel",
          {"HeroUpgrade.upgrade", "EnterController.enterherosubpanel(1)", "PatternUpgrade.upgrade"});
    if (data.questindex() < 9 || data.diamond() < 3000) return;
    // Boxes 4, 5, 6 and 7 take turns: the fifth draw gives 4 + 4 % 4 = 4 again. The count moves on
    // even if the box is not offered.
    visit("enterrandomboxpanel", {fmt::format("EqRandomboxpanel.box({})", 4 + draws_++ % 4)});
  }

  // The gate opens only between waves, so the player keeps trying for a while.
  void challengeTheBoss() {
    game_.run("tap EnterController.entersureboss");
    for (int tries = 0; tries < 60 && data.bossindex() == 0; ++tries)
      game_.run("hold StageMonsterSpwan.goboss 20");
    // With the gate still shut after 60 tries, bossindex is 0: the dialog is closed if offered,
    // and the next round tries again.
    tapIfOffered("EnterController.nosureboss");
    while (data.bossindex() != 0 || data.dieindex() != 0) game_.run("wait 1");
  }

  ScriptedGame game_{{.seed = std::get<2>(GetParam()),
                      .screenWidth = std::get<0>(GetParam()),
                      .screenHeight = std::get<1>(GetParam())}};
  int draws_ = 0;
};

TEST_P(NewPlayer, FinishesTheQuestAndReachesStageTenWithinAnHour) {
  constexpr int kHour = 3600 * kFramesPerSecond;
  game_.run("enter");
  while (game_.game().frame() < kHour && (data.questindex() < 9 || data.maxstage() < 10)) {
    game_.run("wait 15");
    growStronger();
    followTheQuest();
    challengeTheBoss();
  }
  EXPECT_EQ(data.questindex(), 9);
  EXPECT_GE(data.maxstage(), 10);
  // The loop looks at the clock only between rounds, so a last round that runs past the hour fails
  // here even with both goals met.
  EXPECT_LE(game_.game().frame(), kHour);
  fmt::print("That took {} minutes of game time.\n", game_.game().frame() / kFramesPerSecond / 60);
}

INSTANTIATE_TEST_SUITE_P(WholeGame, NewPlayer,
                         testing::Values(std::tuple{1920, 1080, 1u}, std::tuple{2340, 1080, 2u},
                                         std::tuple{2048, 1536, 3u}));

}  // namespace
}  // namespace torimel
