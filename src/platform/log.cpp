#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "wire/log_text.h"

namespace torimel::logging {

// A line may hold what a server sent, so its controls are escaped, whoever wrote them.
void write(Level level, std::string_view text) {
  const std::string line = escapedForLog(text);
  static spdlog::logger logger("torimel", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(line.data(), line.size()));
}

}  // namespace torimel::logging
