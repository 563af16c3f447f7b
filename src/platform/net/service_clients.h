// Every client of the game service, together. The game owns one of these from launch to quit, so that the
// sign-in of the title scene lasts into the main scene.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/backend.h"
#include "platform/net/chat_client.h"
#include "platform/net/connection.h"
#include "platform/net/game_services.h"

namespace torimel {

struct ServiceClients final {
  ServiceClients(std::unique_ptr<Transport> transport, Connection::GameClock gameClock, GameServices account)
      : connection(std::move(transport), std::move(gameClock)), gameServices(std::move(account)) {}

  Connection connection;  // Reads the clock and status pages.
  Backend backend{connection};
  ChatClient chat{backend};
  GameServices gameServices;

  // Only for the embedded service. While its file cannot be read, the first says why, and the service serves
  // nothing until the second has put a fresh file in its place; that keeps the old one beside it, returns its
  // name, and throws if the fresh file cannot be used either.
  std::function<std::optional<std::string>()> serviceFileDamage;
  std::function<std::filesystem::path()> startFreshServiceFile;
};

}  // namespace torimel
