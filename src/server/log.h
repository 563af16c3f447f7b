// The service's log, which goes to standard error, one line for each entry. No password, token or save
// belongs in it.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace torimel::server {

void logFailure(std::string_view subject, std::string_view reason);

// Something that the service or its operator did, such as a ban or a change of the status.
void logEvent(std::string_view what);

// A condition that may recur many times a second, such as a busy database or a full disk. It is logged when
// it begins, and then once a minute with how often it recurred, for as long as it lasts; a count that is
// still kept back is written when the log goes.
class OccasionalLog final {
 public:
  // The condition as the line begins, as in "Waiting on the database failed".
  explicit OccasionalLog(std::string condition);
  OccasionalLog(const OccasionalLog&) = delete;
  ~OccasionalLog();

  void note(std::string_view detail);

  // Logs how often each condition recurred, for those whose minute is over. A server calls it now and then,
  // so that the count of the last minute is not kept back until the condition recurs.
  static void flushAll();

 private:
  void flush(std::chrono::steady_clock::time_point now);
  void write(std::chrono::steady_clock::time_point now);  // Under the mutex.

  std::string condition_;
  std::mutex mutex_;
  int times_ = 0;  // Since the last line.
  std::string lastDetail_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace torimel::server
