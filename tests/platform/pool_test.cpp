/*
 * Checks how a pool hands out, takes back and replaces its objects. The fixture's look and make
 * callbacks read the fixture itself, so a test changes the wanted look by assigning one field.
 */
#include "platform/pool.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace torimel {
namespace {

struct Token final : Pooled {
  explicit Token(int look) : look(look) {}

  int look;
};

class PoolTest : public testing::Test {
 protected:
  PoolTest() {
    scene_.open();
    pool.look = [this] { return look; };
    pool.make = [this]() -> Token& { return place.addHiddenChild().add<Token>(look); };
    pool.Initialize(2);
  }

  Token& use() {
    Token& token = pool.take();
    token.object().show();
    return token;
  }

  Scene scene_;
  // Members are initialised before the constructor's body, so this child is made before
  // scene_.open() runs, and scene_ has to stay declared above it.
  Object& place = scene_.world().addChild();
  Pool<Token> pool;
  int look = 0;
};

TEST_F(PoolTest, GrowsWhenDryAndNeverHoldsAnObjectTwice) {
  Token& first = use();
  use();
  use();
  first.release();
  // The second release must add nothing: one object waits, not two.
  first.release();
  EXPECT_EQ(pool.waiting(), 1);
  releaseAll(place);
  EXPECT_EQ(pool.waiting(), 3);
  EXPECT_EQ(&use(), &first);
  EXPECT_EQ(place.children().size(), 3u);
}

TEST_F(PoolTest, AFixedPoolCutsItsOldestUseShort) {
  pool.fixed = true;
  Token &first = use(), &second = use();
  EXPECT_EQ(&use(), &first);
  EXPECT_EQ(&use(), &second);
  look = 7;
  for (int i = 0; i < 5; ++i) use();
  releaseAll(place);
  // Two objects of the old look gave way to two of the new, so five uses added none.
  EXPECT_EQ(place.children().size(), 2u);
}

TEST_F(PoolTest, AnObjectOfAnOldLookDoesNotComeBack) {
  const Ref<Token> old = use();
  look = 7;
  EXPECT_EQ(use().look, 7);
  releaseAll(place);
  EXPECT_FALSE(old);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(use().look, 7);
}

}  // namespace
}  // namespace torimel
