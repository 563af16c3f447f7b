#include "app/service_link.h"

#include <fmt/core.h>

#include "server/operator_commands.h"
#include "server/service.h"

namespace torimel {
namespace {

// A damaged file is left as it is: an empty service would take the player for new, and wipe the progress.
std::unique_ptr<server::Service> openService(const std::filesystem::path& file, const Settings& settings,
                                             const server::Clock& clock) try {
  return std::make_unique<server::Service>(file, server::ServiceSettings::load(settings.file), clock);
} catch (const server::DatabaseError& failure) {
  throw std::runtime_error(fmt::format("cannot use {}: {}", file.string(), failure.what()));
}

}  // namespace

ServiceLink::ServiceLink(const std::filesystem::path& dataFolder, const Settings& settings,
                         Connection::GameClock gameClock, std::optional<LocalTime> clockStart) {
  server::Clock clock = server::systemTime;
  std::unique_ptr<Transport> transport;
  if (settings.serverAddress.empty()) {
    if (clockStart) {
      clock = [start = clockStart->time_since_epoch(), gameClock] {
        const auto now = start + LocalTime::duration(gameClock());
        return server::Moment{std::chrono::sys_seconds(std::chrono::floor<std::chrono::seconds>(now))};
      };
    }
    embedded_ = openService(dataFolder / "service.db", settings, clock);
    transport = makeEmbeddedTransport(std::bind_front(&server::Service::handle, embedded_.get()));
  } else {
    transport = makeHttpTransport(settings.serverAddress);
  }
  clients_.emplace(std::move(transport), std::move(gameClock),
                   GameServices(dataFolder / "identity", [clock] { return clock().utc; }));
}

ServiceLink::~ServiceLink() = default;

void ServiceLink::operate(std::vector<std::string> arguments, std::istream& input) {
  if (!embedded_) throw std::runtime_error("the service is not embedded; use torimel-server on its database");
  server::runOperatorCommand(*embedded_, std::move(arguments), input);
}

}  // namespace torimel
