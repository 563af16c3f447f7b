// Every client of the game service, together. The game owns one of these from launch to quit, so that the
// sign-in of the title scene lasts into the main scene.
#pragma once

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
};

}  // namespace torimel
