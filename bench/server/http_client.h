// A kept-alive connection to the server under test, light enough for thousands to share a machine with it.
#pragma once

#include <string>
#include <string_view>

#include "server/server_process.h"
#include "wire/messages.h"

namespace torimel {

class HttpClient final {
 public:
  explicit HttpClient(const ServerProcess& server);
  HttpClient(const HttpClient&) = delete;
  ~HttpClient();

  wire::Reply send(const wire::Request& request);

 private:
  int socket_;
};

}  // namespace torimel
