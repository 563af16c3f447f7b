#include "server/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace torimel::server {

void logFailure(std::string_view subject, std::string_view reason) {
  static spdlog::logger logger("service", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger.error("{} failed: {}", subject, reason);
}

}  // namespace torimel::server
