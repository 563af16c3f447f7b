#include "server/storage_bound.h"

namespace torimel::server {
namespace {

// Measuring takes the database a moment, so it is done at most this often.
constexpr std::chrono::seconds kMeasuringInterval{1};

}  // namespace

void StorageBound::reserve(Database& database, std::size_t bytes) {
  if (bytes_ == 0) return;
  const std::lock_guard lock(mutex_);
  if (const auto now = std::chrono::steady_clock::now(); now >= measured_ + kMeasuringInterval) {
    held_ = database.storedBytes();
    measured_ = now;
  }
  const auto after = held_ + static_cast<std::int64_t>(bytes);
  if (after > bytes_) {
    throw DatabaseError("the database holds as much as the operator allows", DatabaseError::Kind::Full);
  }
  held_ = after;
}

}  // namespace torimel::server
