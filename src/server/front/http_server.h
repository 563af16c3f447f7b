// The service's HTTP front.
#pragma once

#include <chrono>
#include <string>

#include "server/service.h"

namespace torimel::server {

struct HttpOptions {
  std::string listen = "127.0.0.1:8080";  // Port 0 takes any free port.
  int threads = 8;                        // Each serves one request at a time, on a database connection.
  int timeoutSeconds = 30;                // A connection that stalls or idles this long is dropped.
  int connections = 0;                    // The most that are open at once; 0 is as many as the files allow.
  std::chrono::milliseconds deadline{1500};  // A call not started after this long gets 503.
  bool trustProxy = false;  // Whether a client's address is the last one that X-Forwarded-For names.
};

// Logs "Listening on ADDRESS:PORT" and serves until SIGTERM or SIGINT; the requests in hand are then still
// answered. Throws if it cannot listen.
void serveHttp(Service& service, const HttpOptions& options);

}  // namespace torimel::server
