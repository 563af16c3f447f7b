// The HTTP front answers the clock and status pages from memory. This keeps the status there up to date: a
// thread of its own reads it from the database every second, so that no queue or flood of calls can hold it
// up, and it lets out the log's counts of recurring conditions on time.
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "server/service.h"

namespace torimel::server {

class StatusRefresh final {
 public:
  explicit StatusRefresh(Service& service);

  // Returns once a read in hand has finished.
  ~StatusRefresh();

  // Reads no more after the one in hand, if any, without waiting for it.
  void stop() { thread_.request_stop(); }

 private:
  void run(Service& service, const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace torimel::server
