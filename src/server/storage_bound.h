// The operator's bound on what the database holds. Past it, saves are refused as if the disk were full, while
// everything else goes on. Any number of threads may use one at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "server/database.h"

namespace torimel::server {

class StorageBound final {
 public:
  // A bound of 0 bytes is none.
  explicit StorageBound(std::int64_t bytes) : bytes_(bytes) {}

  // Counts a write of so many bytes that is about to be made, or throws DatabaseError of the kind Full if the
  // database would hold more than the bound with it.
  void reserve(Database& database, std::size_t bytes);

 private:
  const std::int64_t bytes_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point measured_;
  // What the database held when it was last measured, and what this process has written to it since, which
  // other servers of the same database know nothing of until they measure again.
  std::int64_t held_ = 0;
};

}  // namespace torimel::server
