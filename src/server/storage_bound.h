// The operator's bound on what the database holds. Past it, saves are refused as if the disk were full, while
// everything else goes on. Any number of threads may use one at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include "server/database.h"

namespace torimel::server {

class StorageBound final {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  // A bound of 0 bytes is none.
  explicit StorageBound(std::int64_t bytes, Now now = std::chrono::steady_clock::now)
      : bytes_(bytes), now_(std::move(now)) {}

  // Counts a write of so many bytes that is about to be made, or throws DatabaseError of the kind Full if the
  // database would hold more than the bound with it. `measure` tells what the database holds, and may throw
  // DatabaseError; it is called at most once a second, by one call at a time, while the others go on with
  // what was last known.
  void reserve(const std::function<std::int64_t()>& measure, std::size_t bytes);

 private:
  const std::int64_t bytes_;
  const Now now_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point measured_;  // When the last measurement began.
  bool measuring_ = false;
  // What the database held when it was last measured, and what this process has written to it since, which
  // other servers of the same database know nothing of until they measure again; and of that, what was
  // written while the measurement was made, which it may not have seen.
  std::int64_t held_ = 0;
  std::int64_t sinceMeasuring_ = 0;
};

}  // namespace torimel::server
