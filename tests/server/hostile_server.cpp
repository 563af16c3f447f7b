#include "server/hostile_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace torimel {

std::string httpReply(int status, const std::string& body) {
  return fmt::format("HTTP/1.1 {} Reply\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status,
                     body.size(), body);
}

HostileServer::HostileServer(std::string reply, std::chrono::milliseconds delay)
    : reply_(std::move(reply)), delay_(delay), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the hostile server cannot listen");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&HostileServer::serve, this);
}

HostileServer::~HostileServer() {
  stopping_ = true;
  thread_.join();
  close(listener_);
}

void HostileServer::serve() {
  while (!stopping_) {
    pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // A game that stops reading must not keep the server from stopping.
    const timeval patience{.tv_sec = 0, .tv_usec = 50'000};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    answer(connection);
    close(connection);
  }
}

// Reads the request's head and as much of its body as it announces, then replies and closes.
void HostileServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  for (;;) {
    const auto head = request.find("\r\n\r\n");
    if (head != std::string::npos) {
      const auto field = request.find("Content-Length: ");
      const std::size_t body = field < head ? std::stoul(request.substr(field + 16)) : 0;
      if (request.size() >= head + 4 + body) break;
    }
    pollfd waiting{.fd = connection, .events = POLLIN, .revents = 0};
    if (stopping_ || poll(&waiting, 1, 50) < 0) return;
    if (waiting.revents == 0) continue;
    const auto got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  ++requests_;
  for (const auto until = std::chrono::steady_clock::now() + delay_;
       !stopping_ && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  for (std::size_t sent = 0; sent < reply_.size() && !stopping_;) {
    const auto put = send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

}  // namespace torimel
