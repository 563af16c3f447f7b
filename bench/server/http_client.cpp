#include "server/http_client.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "server/clock.h"
#include "wire/id_token.h"

namespace torimel {

HttpClient::HttpClient(const ServerProcess& server, std::string from)
    : server_(server), from_(std::move(from)) {
  open();
}

HttpClient::~HttpClient() { close(socket_); }

void HttpClient::open() {
  if (socket_ >= 0) close(std::exchange(socket_, -1));
  socket_ = server_.connect(from_);
  const timeval patience{.tv_sec = 5};
  const int on = 1;
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

wire::Reply HttpClient::send(const wire::Request& request) {
  const std::string bytes =
      fmt::format("{} {} HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                  request.method == wire::Method::Get ? "GET" : "POST", request.path, request.token,
                  request.body.size(), request.body);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto reply = exchange(bytes)) return *reply;
    try {
      open();
    } catch (const std::exception&) {
      break;
    }
  }
  return {};
}

// Gives nothing if the connection turns out to be closed before any of the reply came.
std::optional<wire::Reply> HttpClient::exchange(const std::string& bytes) {
  if (socket_ < 0 || ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
    return std::nullopt;
  }

  constexpr std::string_view kLength = "Content-Length: ";
  std::string received;
  for (;;) {
    char block[4096];
    const auto size = read(socket_, block, sizeof block);
    if (size == 0 || (size < 0 && errno != EAGAIN)) {
      if (received.empty()) return std::nullopt;
      return wire::Reply{};
    }
    if (size < 0) return wire::Reply{};
    received.append(block, size);
    const auto headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string::npos) continue;
    const auto length = std::strtoul(&received[received.find(kLength) + kLength.size()], nullptr, 10);
    if (received.size() >= headerEnd + 4 + length) {
      return wire::Reply{std::stoi(received.substr(9, 3)), received.substr(headerEnd + 4)};
    }
  }
}

std::string textMember(const std::string& body, std::string_view name) {
  const std::string opening = fmt::format("\"{}\":\"", name);
  const auto at = body.find(opening);
  if (at == std::string::npos) return "";
  const auto start = at + opening.size();
  return body.substr(start, body.find('"', start) - start);
}

std::string idTokenOf(int number) {
  wire::IdentitySeed seed{};
  std::memcpy(seed.data(), &number, sizeof number);
  return wire::makeIdToken(seed, server::systemTime().utc);
}

}  // namespace torimel
