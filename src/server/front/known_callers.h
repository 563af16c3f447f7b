// The accounts of the access tokens that the front has lately seen checked, so that it can tell who calls,
// and charge the call to its account, before it reads the body. The service still checks every token as it
// carries the call out, so a token that was replaced meanwhile is refused all the same.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "server/front/lapsing_map.h"
#include "server/front/stopwatch.h"

namespace torimel::server {

class KnownCallers final {
 public:
  static constexpr std::chrono::seconds kRemembered{60};

  explicit KnownCallers(Now now = stopwatchNow) : now_(std::move(now)) {}

  std::optional<std::string> accountOf(const std::string& token);
  void remember(const std::string& token, const std::string& account);
  void forget(const std::string& token);

  std::size_t remembered();

 private:
  struct Known {
    std::string account;
    Stopwatch::time_point checked;
  };

  Now now_;
  std::mutex mutex_;
  LapsingMap<Known> known_;
};

}  // namespace torimel::server
