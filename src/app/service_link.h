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
  // read serves nothing, and says why through the clients, until a fresh file is put in its place.
  ServiceLink(const std::filesystem::path& dataFolder, const Settings& settings,
              Connection::GameClock gameClock, std::optional<LocalTime> clockStart);
  ServiceLink(const ServiceLink&) = delete;
  ~ServiceLink();

  ServiceClients& clients() { return *clients_; }

  // Runs an operator's command on the embedded service, or throws why not.
  void operate(std::vector<std::string> arguments, std::istream& input);

  // Has the embedded service make the account of the device's identity again, under the nickname that the
  // device's progress was saved with, if the service has no record of that account: a service file that was
  // lost or emptied must not make the player a newcomer, whose progress the title would wipe.
  void recoverAccount(const std::string& savedNickname);

 private:
  void openEmbedded();
  // Keeps the file that cannot be read beside a fresh one, and says under what name.
  std::filesystem::path startFresh();

  std::filesystem::path serviceFile_, settingsFile_;
  server::Clock clock_;
  std::string savedNickname_;
  std::unique_ptr<server::Service> embedded_;
  // Why the embedded service's file cannot be read.
  std::optional<std::string> damage_;
  std::optional<ServiceClients> clients_;
};

}  // namespace torimel
