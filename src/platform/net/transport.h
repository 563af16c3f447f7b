// A way to reach the game service. A Connection owns its transport, and an exchange must not outlive the
// transport that started it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wire/messages.h"

namespace torimel {

// A request under way. Destroying it abandons the request.
class Exchange {
 public:
  virtual ~Exchange() = default;

  // Never waits. Gives the reply once, and is not called after that.
  virtual std::optional<wire::Reply> poll() = 0;
};

// Neither operation throws: a request that gets no answer has the status wire::kNoAnswer, or wire::kNotSent
// if none of it was sent.
class Transport {
 public:
  virtual ~Transport() = default;

  virtual wire::Reply send(const wire::Request& request, std::chrono::milliseconds timeout) = 0;
  virtual std::unique_ptr<Exchange> start(const wire::Request& request,
                                          std::chrono::milliseconds timeout) = 0;
};

// An exchange whose reply is already known.
std::unique_ptr<Exchange> finishedExchange(wire::Reply reply);

// Reaches a service in this process, on the calling thread. A started request is served at once, and its
// reply is handed over by the first poll.
std::unique_ptr<Transport> makeEmbeddedTransport(std::function<wire::Reply(const wire::Request&)> service);

// Whether the address names this machine itself, by a loopback address or as localhost.
bool isLoopbackHost(std::string_view address);

// Reaches a server such as "https://example.org" or "http://127.0.0.1:8080", checking its certificate.
// Throws std::invalid_argument for any other kind of address, and for plain HTTP to any other machine
// than this one unless `unsafePlainHttp` allows it.
std::unique_ptr<Transport> makeHttpTransport(std::string address, bool unsafePlainHttp = false);

}  // namespace torimel
