#include "server/log.h"

#include <fmt/core.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace torimel::server {

void logFailure(std::string_view subject, std::string_view reason) {
  static spdlog::logger logger("service", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger.error("{} failed: {}", subject, reason);
}

void OccasionalLog::note(std::string_view reason) {
  const std::lock_guard lock(mutex_);
  ++times_;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) return;
  logFailure(subject_, times_ == 1 ? std::string(reason) : fmt::format("{} ({} times)", reason, times_));
  times_ = 0;
  next_ = now + std::chrono::minutes{1};
}

}  // namespace torimel::server
