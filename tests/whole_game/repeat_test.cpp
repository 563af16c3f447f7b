#include "whole_game/scripted_game.h"

namespace torimel {
namespace {

// Plays a fight, a draw and a dungeon, and returns every saved value. Pictures, if taken, are of an odd size,
// so that the sanitizers see sprites turned, scaled and cut by the screen's edges.
std::string play(std::uint32_t seed, bool takePictures) {
  const TemporaryFolder pictures;
  ScriptedGame game({.seed = seed, .screenWidth = 701, .screenHeight = 333});
  for (const char* command :
       {"sample late", "wait 6", "tap EnterController.enterrandomboxpanel", "tap EqRandomboxpanel.box(4)",
        "back", "tap EnterController.showdeongeonpanel", "tap EnterController.enterdeongeonsubpanel(3)",
        "tap deongeon3panel.enterdeongeon", "wait 5"}) {
    game.run("{}", command);
    for (int picture = 0; picture < 4; ++picture) {
      game.run("frames 7");
      if (takePictures) game.shot(pictures.path() / "screen.png");
    }
  }
  return runCommand(game, "saved").json;
}

TEST(WholeGame, ASeedRepeatsARunWhetherOrNotItIsDrawn) {
  const std::string unseen = play(7, false);
  EXPECT_EQ(play(7, true), unseen);
  EXPECT_NE(play(8, false), unseen);
}

}  // namespace
}  // namespace torimel
