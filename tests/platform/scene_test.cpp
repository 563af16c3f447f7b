/*
 * Steps a scene by hand and compares what its components go through with the expected order. Probe
 * writes a word into a shared diary at most of its callbacks, and after() runs some steps, then
 * hands over the diary and leaves it empty, so an expectation covers only what came since the last
 * one. Times are counted at sixty steps a second.
 */
#include "platform/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/singleton.h"
#include "platform/trigger.h"

namespace torimel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Diary = std::vector<std::string>;

class Probe final : public Component {
 public:
  explicit Probe(Diary& diary) : diary_(diary) {}

  std::function<void(Trigger&)> touched;

  // The loop has no end of its own: the routine lasts until the scene ends it, which is what the
  // tests watch for.
  Routine tick(float seconds, bool hideAfterFirst = false) {
    while (true) {
      co_await waitSeconds(seconds);
      diary_.push_back("tick");
      if (hideAfterFirst) object().reshow();
    }
  }

 private:
  void onCreate() override { diary_.push_back("create"); }
  void onEnable() override { diary_.push_back("enable"); }
  void onStart() override { diary_.push_back("start"); }
  void onDisable() override { diary_.push_back("disable"); }
  void onDestroy() override { diary_.push_back("destroy"); }
  // An empty std::function throws when called, so a Probe that can be touched needs its handler
  // set first.
  void onContact(Trigger& other) override { touched(other); }

  Diary& diary_;
};

class SceneTest : public testing::Test {
 protected:
  SceneTest() { scene_.open(); }

  Diary after(int steps) {
    while (steps-- > 0) scene_.step();
    return std::exchange(diary_, {});
  }

  Diary diary_;
  Scene scene_;
};

TEST_F(SceneTest, AComponentFollowsItsObjectAndThatObjectsParents) {
  Object& parent = scene_.world().addHiddenChild();
  const Ref<Probe> probe = parent.addChild().add<Probe>(diary_);
  // Under a hidden parent even "create" is held back; it comes with the first step after the
  // parent is shown.
  EXPECT_THAT(after(1), IsEmpty());
  parent.show();
  EXPECT_THAT(after(1), ElementsAre("create", "enable", "start"));
  parent.reshow();
  EXPECT_THAT(after(1), ElementsAre("disable", "enable"));

  const int objects = Object::count();
  parent.destroy();
  EXPECT_FALSE(probe);
  // The reference is empty at once and throws when used, although the component hears of its end
  // only in the next step.
  EXPECT_THROW(probe->enabled(), std::logic_error);
  EXPECT_THAT(after(1), ElementsAre("disable", "destroy"));
  EXPECT_EQ(Object::count(), objects - 2);
}

TEST_F(SceneTest, HidingEndsRoutinesButOnlyDestructionEndsCalls) {
  Object& object = scene_.world().addChild();
  auto& probe = object.add<Probe>(diary_);
  after(1);
  probe.start(probe.tick(0.5f));
  // 29 steps are 0.483 seconds, just short of the half second; the thirtieth completes it.
  EXPECT_THAT(after(29), IsEmpty());
  EXPECT_THAT(after(1), ElementsAre("tick"));

  const auto note = [this] { diary_.push_back("call"); };
  probe.after(1, note);
  probe.after(1, note).cancel();
  probe.after(2, note);
  object.hide();
  // The routine would have ticked twice in these 60 steps, but hiding ended it. The call due after
  // one second still comes, and the cancelled one does not.
  EXPECT_THAT(after(60), ElementsAre("disable", "call"));
  object.destroy();
  // The call due after two seconds is dropped with its object. No second "disable" comes, as the
  // object was hidden already.
  EXPECT_THAT(after(120), ElementsAre("destroy"));
  EXPECT_EQ(scene_.routineCount(), 0);
}

TEST_F(SceneTest, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  auto& probe = scene_.world().addChild().add<Probe>(diary_);
  after(1);
  probe.start(probe.tick(0, true));
  EXPECT_THAT(after(5), ElementsAre("tick", "disable", "enable"));
}

TEST_F(SceneTest, AContactIsReportedOnceAndNeverForWhatWasHiddenInTheSameStep) {
  Object& orb = scene_.world().addChild();
  orb.add<Trigger>(Rect{-1, -1, 2, 2}, "orb");
  int hits = 0;
  bool absorb = false;
  for (int i = 0; i < 2; ++i) {
    Object& monster = scene_.world().addChild();
    monster.position = {4, 0};
    // The negative scale mirrors the unit area to the left of x = 4, so it spans 2 to 4.
    // Unmirrored it would span 4 to 6, out of the orb's reach at 1.5.
    monster.scale = {-2, 2};
    monster.add<Trigger>(Rect{0, 0, 1, 1});
    monster.add<Probe>(diary_).touched = [&](Trigger& other) {
      ++hits;
      if (absorb) other.object().hide();
    };
  }
  after(2);
  EXPECT_EQ(hits, 0);
  orb.position.x = 1.5f;
  after(3);
  EXPECT_EQ(hits, 2);

  absorb = true;
  // Showing the orb anew lets the same contacts count again. The first handler hides it, so the
  // second monster hears nothing: 2 + 1 = 3.
  orb.reshow();
  after(3);
  EXPECT_EQ(hits, 3);
}

TEST_F(SceneTest, InstanceFindsAHiddenOneAndReplacesADestroyedOne) {
  struct Only final : Singleton<Only> {};
  auto& placed = scene_.world().addHiddenChild().add<Only>();
  EXPECT_EQ(&Only::Instance(), &placed);
  placed.object().destroy();
  EXPECT_TRUE(Only::Instance().enabled());
}

}  // namespace
}  // namespace torimel
