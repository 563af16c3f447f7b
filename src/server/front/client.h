// One connection of the HTTP front, from its first request to its close.
#pragma once

#include <atomic>
#include <chrono>

#include "server/front/calls_in_hand.h"
#include "server/front/connection_share.h"
#include "server/front/connection_stream.h"
#include "server/front/known_callers.h"
#include "server/front/password_pacing.h"
#include "server/front/workers.h"
#include "server/service.h"

namespace torimel::server {

// What the connections share with the server.
struct Front {
  Service& service;
  ConnectionShare& connections;
  CallsInHand& calls;
  PasswordPacing& passwords;
  KnownCallers& callers;
  Workers& storage;
  Workers& hashing;
  std::chrono::seconds timeout;
  std::chrono::milliseconds deadline;
  bool trustProxy;
  std::atomic<bool> stopping = false;
  std::atomic<int> repliesOwed = 0;  // From a call's hand-over, or a refusal's, to its reply's end.
};

// Serves the new connection until it closes, if the connection share counts it in.
void serveConnection(Socket socket, Front& front);

}  // namespace torimel::server
