/*
 * Checks the limits on what a busy fight may draw: damage numbers that share a spot, and repeated
 * casts of one effect.
 */
#include "battle/clutter.h"

#include "battle/pools.h"
#include "support/battle_test.h"

namespace torimel {
namespace {

class ClutterTest : public BattleTest {
 protected:
  int timesShown(const std::string& text) { return static_cast<int>(std::ranges::count(texts(), text)); }
};

TEST_F(ClutterTest, NumbersMakeRoomForEachOtherAndOldOnesGiveWay) {
  strikeFor(0);
  const auto hit = [](float damage, int times) {
    while (times-- > 0) SliderPool::Instance().showDamage(damage, false, {-6, -2});
  };
  hit(777, 100);
  EXPECT_EQ(timesShown("777"), 3);
  wait(0.5f);
  // The spot holds three numbers, so the new 888 pushes out one 777 and leaves two.
  hit(888, 1);
  EXPECT_EQ(timesShown("888"), 1);
  EXPECT_EQ(timesShown("777"), 2);
  wait(1);
  hit(777, 2);
  EXPECT_EQ(timesShown("777"), 2);
}

TEST_F(ClutterTest, OnlyAFloodOfEffectsIsThinnedOut) {
  EffectRations rations;
  const auto seenOfSixty = [&](int framesApart) {
    int seen = 0;
    for (int cast = 0; cast < 60; ++cast, frames(framesApart)) seen += rations.admit("skill9");
    return seen;
  };
  // Casts half a second apart all pass, while sixty within one second are cut to four.
  EXPECT_EQ(seenOfSixty(30), 60);
  EXPECT_EQ(seenOfSixty(1), 4);
}

}  // namespace
}  // namespace torimel
