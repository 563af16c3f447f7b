// The game's link to its service. It owns the clients and, when no server address is set, the service itself.
#pragma once

#include <chrono>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/service_clients.h"
#include "platform/settings.h"
#include "server/clock.h"

namespace torimel {

namespace server {
class Service;
}

using LocalTime = std::chrono::local_time<std::chrono::duration<double>>;

class ServiceLink final {
 public:
  // The embedded service goes by the real time, or else begins at `clockStart` and moves with `gameClock`.
  // Throws if the address or the service's settings cannot be used. An embedded service whose file cannot be
  // used serves nothing, and says why through the clients, until the file opens again or a damaged one has a
  // fresh file put in its place.
  ServiceLink(const std::filesystem::path& dataFolder, const Settings& settings,
              Connection::GameClock gameClock, std::optional<LocalTime> clockStart);
  ServiceLink(const ServiceLink&) = delete;
  ~ServiceLink();

  ServiceClients& clients() { return *clients_; }

  // Runs an operator's command on the embedded service, or throws why not.
  void operate(std::vector<std::string> arguments, std::istream& input);

 private:
  // Tries the file again while it is busy, for so long.
  void openEmbedded(std::chrono::milliseconds patience);
  // Keeps the damaged file beside a fresh one, and says under what name.
  std::filesystem::path startFresh();

  std::filesystem::path serviceFile_, settingsFile_;
  server::Clock clock_;
  std::unique_ptr<server::Service> embedded_;
  // Why the embedded service's file cannot be used.
  std::optional<ServiceFileProblem> problem_;
  std::optional<ServiceClients> clients_;
};

}  // namespace torimel
