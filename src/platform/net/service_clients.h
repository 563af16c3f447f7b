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

// Why the embedded service cannot use its file.
struct ServiceFileProblem {
  enum class Kind {
    Damaged,   // It is not a database, or its pages are corrupt: only such a file may be set aside.
    Busy,      // Another program holds its lock, as a backup or a sync tool may for a while.
    Full,      // The disk that holds it is full.
    Unusable,  // It cannot be opened for another reason, such as its permissions.
  };

  Kind kind;
  std::string detail;  // The database library's own words, for the log.
};

struct ServiceClients final {
  ServiceClients(std::unique_ptr<Transport> transport, Connection::GameClock gameClock, GameServices account)
      : connection(std::move(transport), std::move(gameClock)), gameServices(std::move(account)) {}

  Connection connection;  // Reads the clock and status pages.
  Backend backend{connection};
  ChatClient chat{backend};
  GameServices gameServices;

  // Only for the embedded service. While its file cannot be used, the first says why, and the service serves
  // nothing until the file opens again. The second tries the same file again, once and briefly.
  // The third puts a fresh file in place of a damaged one; it keeps the old one beside it, returns its name,
  // and throws if the file is not damaged or the fresh one cannot be used either.
  std::function<std::optional<ServiceFileProblem>()> serviceFileProblem;
  std::function<void()> reopenServiceFile;
  std::function<std::filesystem::path()> startFreshServiceFile;
};

}  // namespace torimel
