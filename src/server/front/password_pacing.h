// How many wrong passwords each address has sent lately, each counting half as much a minute later, so that
// the checks of an address that sends few go ahead of those of addresses that flood.
#pragma once

#include <mutex>
#include <string>

#include "server/front/lapsing_map.h"
#include "server/front/stopwatch.h"

namespace torimel::server {

class PasswordPacing final {
 public:
  explicit PasswordPacing(Now now = stopwatchNow) : now_(std::move(now)) {}

  double wrongPasswords(const std::string& address);
  void noteWrongPassword(const std::string& address);

  // How many addresses it remembers.
  std::size_t remembered();

 private:
  struct Recent {
    double count = 0;
    Stopwatch::time_point at;  // When the count was last brought up to date.
  };
  static double lately(const Recent& recent, Stopwatch::time_point now);

  Now now_;
  std::mutex mutex_;
  LapsingMap<Recent> wrongPasswords_;
};

}  // namespace torimel::server
