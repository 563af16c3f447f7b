// The service's log, which goes to standard error. No password, token or save belongs in it.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace torimel::server {

void logFailure(std::string_view subject, std::string_view reason);

// Logs a failure that may recur many times a second when it begins, and then at most once a minute with how
// often it happened.
class OccasionalLog final {
 public:
  explicit OccasionalLog(std::string subject) : subject_(std::move(subject)) {}

  void note(std::string_view reason);

 private:
  std::string subject_;
  std::mutex mutex_;
  int times_ = 0;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace torimel::server
