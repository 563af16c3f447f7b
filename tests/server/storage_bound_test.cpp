// The operator's bound on storage, measured by hand on a clock that the test moves.

#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <thread>

#include "server/storage_bound.h"

namespace torimel::server {
namespace {

using namespace std::chrono_literals;

class StorageBoundTest : public testing::Test {
 protected:
  // Reserves the bytes, and returns whether the bound let them through.
  bool reserve(std::size_t bytes, const std::function<std::int64_t()>& measure) {
    try {
      bound_.reserve(measure, bytes);
      return true;
    } catch (const DatabaseError& error) {
      if (error.kind != DatabaseError::Kind::Full) throw;
      return false;
    }
  }

  std::function<std::int64_t()> holding(std::int64_t bytes) {
    return [this, bytes] {
      ++measurements_;
      return bytes;
    };
  }

  std::chrono::steady_clock::time_point now_{1h};
  int measurements_ = 0;
  StorageBound bound_{1000, [this] { return now_; }};
};

TEST_F(StorageBoundTest, CountsWhatIsWrittenBetweenMeasurements) {
  EXPECT_TRUE(reserve(500, holding(400)));
  EXPECT_FALSE(reserve(200, holding(0)));
  EXPECT_EQ(measurements_, 1);
  now_ += 1s;
  EXPECT_TRUE(reserve(200, holding(0)));
  EXPECT_EQ(measurements_, 2);
}

// The database fails to tell what it holds: the call that asked fails, and the calls after it do not ask
// again before the measurement is due.
TEST_F(StorageBoundTest, AFailedMeasurementIsNotMadeAgainByEveryCall) {
  const auto failing = [this]() -> std::int64_t {
    ++measurements_;
    throw DatabaseError("the database is away");
  };
  EXPECT_THROW(reserve(10, failing), DatabaseError);
  EXPECT_TRUE(reserve(10, failing));
  EXPECT_TRUE(reserve(10, failing));
  EXPECT_EQ(measurements_, 1);
  now_ += 1s;
  EXPECT_TRUE(reserve(10, holding(0)));
  EXPECT_EQ(measurements_, 2);
}

// One call measures while the database is slow to answer; the others go on meanwhile with what was last
// known, and what they write counts on top of the measurement.
TEST_F(StorageBoundTest, OthersGoOnWhileOneMeasures) {
  std::latch measuring(1);
  std::promise<void> answer;
  auto measured = std::async(std::launch::async, [&] {
    return reserve(100, [&] {
      measuring.count_down();
      answer.get_future().wait();
      return std::int64_t{0};
    });
  });
  measuring.wait();
  EXPECT_TRUE(reserve(800, holding(0)));
  answer.set_value();
  EXPECT_TRUE(measured.get());
  EXPECT_EQ(measurements_, 0);
  EXPECT_FALSE(reserve(200, holding(0)));
}

}  // namespace
}  // namespace torimel::server
