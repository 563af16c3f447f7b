#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace torimel::logging {

void write(Level level, std::string_view line) {
  static spdlog::logger logger("torimel", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(line.data(), line.size()));
}

}  // namespace torimel::logging
