// Short ways to the service's clients, which the game owns from launch to quit.
#pragma once

#include "platform/net/service_clients.h"
#include "platform/platform.h"

namespace torimel {

inline ServiceClients& clients() { return platform().clients; }
inline Backend& backend() { return clients().backend; }

// Whether a call went unanswered because the server took too long, rather than because it could not be
// reached: the player is told that it is slow, not that the network is down.
inline bool tooSlow(const BackendResult& result) { return result.errorCode == "SlowServer"; }

}  // namespace torimel
