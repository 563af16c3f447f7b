/*
 * Plays clips on skeleton figures and checks in which step their events arrive, how often, and
 * what cuts them off. spawn() starts a figure that notes its events in a list shared by the
 * fixture, and run() steps the scene while counting the steps.
 */
#include "platform/skeleton.h"

#include <gmock/gmock.h>

#include <limits>

#include "platform/scene.h"

namespace torimel {
namespace {

using testing::ElementsAre;

class SkeletonTest : public testing::Test {
 protected:
  SkeletonTest() { scene_.open(); }

  // A figure whose events are noted with the steps that they came in.
  Skeleton& spawn(std::string_view figure, std::string_view clip, bool loop, float speed = 1) {
    auto& skeleton = scene_.world().addChild().add<Skeleton>(figure);
    skeleton.onEvent = [this](std::string_view event) { heard_.emplace_back(event, steps_); };
    skeleton.speed = speed;
    skeleton.play(clip, loop);
    return skeleton;
  }

  void run(int steps) {
    for (int i = 0; i < steps; ++i) {
      // Counting before the step gives an event from the very first step the number 1.
      ++steps_;
      scene_.step();
    }
  }

  Scene scene_;
  int steps_ = 0;
  std::vector<std::pair<std::string, int>> heard_;
};

// The skin changes after steps 5 and 15, on either side of the strike in step 12. Had the first
// change restarted the clip, the strike would come at 17. The clip ends with step 5 + 10 + 14 + 1
// = 30.
TEST_F(SkeletonTest, SwingStrikesOnceOnTimeThroughAChangeOfSkin) {
  Skeleton& hero = spawn("hero", "Attack", false);
  run(5);
  hero.setSkin("02");
  run(10);
  hero.setSkin("03");
  run(14);
  EXPECT_FALSE(hero.finished());
  run(1);
  EXPECT_TRUE(hero.finished());
  run(100);
  EXPECT_THAT(heard_, ElementsAre(std::pair("attack", 12)));
}

TEST_F(SkeletonTest, LoopReportsEveryEventAtAnySpeed) {
  // Thirty seconds are twenty loops at speed 1.
  const std::pair<float, std::size_t> cases[] = {{1, 20},
                                                 {0.25f, 5},
                                                 {7.3f, 146},
                                                 {400, 8000},
                                                 {0, 0},
                                                 {-1, 0},
                                                 {std::numeric_limits<float>::quiet_NaN(), 0}};
  // One loop has one attack and lasts 1.5 seconds. At speed 400 the 1800 steps cover 8000 loops,
  // more than four a step, so a single step has to report several events. Speeds of zero, below
  // zero or NaN report none.
  for (const auto& [speed, attacks] : cases) {
    heard_.clear();
    Skeleton& monster = spawn("stage0", "Attack", true, speed);
    run(1800);
    EXPECT_EQ(heard_.size(), attacks) << "at speed " << speed;
    EXPECT_FALSE(monster.finished());
    // Without this the figure would go on adding its events to the next case's count.
    monster.object().destroy();
  }
}

TEST_F(SkeletonTest, HandlerThatInterruptsHearsNoMoreInThatStep) {
  const std::function<void(Skeleton&)> interruptions[] = {
      [](Skeleton& skeleton) { skeleton.play("Attack", true); },
      [](Skeleton& skeleton) { skeleton.play("Walk", true); },
      [](Skeleton& skeleton) { skeleton.object().hide(); },
      [](Skeleton& skeleton) { skeleton.object().destroy(); },
      [](Skeleton& skeleton) { skeleton.onEvent = nullptr; },
  };
  for (const auto& interrupt : interruptions) {
    int calls = 0;
    // At infinite speed the event falls due within the first step, and a second call in that step
    // would show that the interruption was ignored.
    Skeleton& monster = spawn("stage0", "Attack", true, std::numeric_limits<float>::infinity());
    monster.onEvent = [&](std::string_view) {
      interrupt(monster);
      // The count comes after the interruption, so the handler must still be able to reach what it
      // captured when it has just cleared onEvent or destroyed its own object.
      ++calls;
    };
    run(1);
    EXPECT_EQ(calls, 1);
    scene_.world().destroyChildren();
  }
}

TEST_F(SkeletonTest, StandingHeroAsksForTheScrollTwiceASecond) {
  spawn("hero", "Idle", true);
  // Thirty steps are half a second. The list is emptied before each such window, so an event
  // missing from any of the twenty fails the test.
  for (int i = 0; i < 20; ++i) {
    heard_.clear();
    run(30);
    EXPECT_THAT(heard_, testing::Contains(testing::Key("gobackground")));
  }
}

TEST_F(SkeletonTest, UnknownClipOrSkinThrowsAndChangesNothing) {
  Skeleton& hero = spawn("hero", "Death", false);
  EXPECT_THROW(hero.play("Dance", true), std::runtime_error);
  EXPECT_THROW(hero.setSkin("04"), std::runtime_error);
  // The clip that was playing must run on to its end and give its one event, as if the two refused
  // calls had not been made.
  run(90);
  EXPECT_TRUE(hero.finished());
  EXPECT_THAT(heard_, ElementsAre(testing::Key("clearorb")));
}

}  // namespace
}  // namespace torimel
