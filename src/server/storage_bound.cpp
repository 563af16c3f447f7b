#include "server/storage_bound.h"

namespace torimel::server {
namespace {

// Measuring takes the database a moment, so it is done at most this often.
constexpr std::chrono::seconds kMeasuringInterval{1};

}  // namespace

void StorageBound::reserve(const std::function<std::int64_t()>& measure, std::size_t bytes) {
  if (bytes_ == 0) return;
  std::unique_lock lock(mutex_);
  if (const auto now = now_(); !measuring_ && now >= measured_ + kMeasuringInterval) {
    // The measurement is made outside the lock, and one that fails is not made again before its time.
    measuring_ = true;
    measured_ = now;
    sinceMeasuring_ = 0;
    lock.unlock();
    std::int64_t held = 0;
    try {
      held = measure();
    } catch (...) {
      lock.lock();
      measuring_ = false;
      throw;
    }
    lock.lock();
    measuring_ = false;
    held_ = held + sinceMeasuring_;
  }
  const auto after = held_ + static_cast<std::int64_t>(bytes);
  if (after > bytes_) {
    throw DatabaseError("the database holds as much as the operator allows", DatabaseError::Kind::Full);
  }
  held_ = after;
  sinceMeasuring_ += static_cast<std::int64_t>(bytes);
}

}  // namespace torimel::server
