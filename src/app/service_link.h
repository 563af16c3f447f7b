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

namespace torimel {

namespace server {
class Service;
}

using LocalTime = std::chrono::local_time<std::chrono::duration<double>>;

class ServiceLink final {
 public:
  // The embedded service goes by the real time, or else begins at `clockStart` and moves with `gameClock`.
  // Throws if the address, the service's settings or its file cannot be used.
  ServiceLink(const std::filesystem::path& dataFolder, const Settings& settings,
              Connection::GameClock gameClock, std::optional<LocalTime> clockStart);
  ~ServiceLink();

  ServiceClients& clients() { return *clients_; }

  // Runs an operator's command on the embedded service, or throws why not.
  void operate(std::vector<std::string> arguments, std::istream& input);

 private:
  std::unique_ptr<server::Service> embedded_;
  std::optional<ServiceClients> clients_;
};

}  // namespace torimel
