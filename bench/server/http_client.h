// A kept-alive connection to the server under test, light enough for thousands to share a machine with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/server_process.h"
#include "wire/messages.h"

namespace torimel {

class HttpClient final {
 public:
  explicit HttpClient(const ServerProcess& server, std::string from = "127.0.0.1");
  HttpClient(const HttpClient&) = delete;
  ~HttpClient();

  // A request that finds its kept-alive connection closed before any reply is sent once more on a new one,
  // as the game's own client does.
  wire::Reply send(const wire::Request& request);

 private:
  void open();
  std::optional<wire::Reply> exchange(const std::string& bytes);

  const ServerProcess& server_;
  std::string from_;
  int socket_ = -1;
};

// A text member of a reply, found without parsing it, as the many players of a benchmark can afford.
std::string textMember(const std::string& body, std::string_view name);

// An ID token of the player with this number, as its game would make it now.
std::string idTokenOf(int number);

}  // namespace torimel
