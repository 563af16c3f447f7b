#include "server/http_client.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace torimel {

HttpClient::HttpClient(const ServerProcess& server) : socket_(server.connect()) {
  const timeval patience{.tv_sec = 5};
  const int on = 1;
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

HttpClient::~HttpClient() { close(socket_); }

wire::Reply HttpClient::send(const wire::Request& request) {
  const std::string bytes =
      fmt::format("{} {} HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                  request.method == wire::Method::Get ? "GET" : "POST", request.path, request.token,
                  request.body.size(), request.body);
  if (::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) return {};

  constexpr std::string_view kLength = "Content-Length: ";
  std::string received;
  for (;;) {
    char block[4096];
    const auto size = read(socket_, block, sizeof block);
    if (size <= 0) return {};
    received.append(block, size);
    const auto headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string::npos) continue;
    const auto length = std::strtoul(&received[received.find(kLength) + kLength.size()], nullptr, 10);
    if (received.size() >= headerEnd + 4 + length) {
      return {std::stoi(received.substr(9, 3)), received.substr(headerEnd + 4)};
    }
  }
}

}  // namespace torimel
