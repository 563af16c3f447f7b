// Short ways to the service's clients, which the game owns from launch to quit.
#pragma once

#include "platform/net/service_clients.h"
#include "platform/platform.h"

namespace torimel {

inline ServiceClients& clients() { return platform().clients; }
inline Backend& backend() { return clients().backend; }

}  // namespace torimel
