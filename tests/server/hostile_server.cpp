/*
 * Runs two loopback servers for tests. In the first, one thread polls the listening socket and
 * gives each connection its own thread, which cuts whole requests out of a byte buffer, records
 * their paths under a mutex and sends back what the answer callback returns. The loops poll
 * briefly and then look at an atomic stop flag again, so that the destructor can join the threads.
 * The second server makes a certificate, runs openssl in a child process and learns its port from
 * the child's output.
 */
#include "server/hostile_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace torimel {

std::string httpReply(int status, const std::string& body) {
  return fmt::format("HTTP/1.1 {} Reply\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}

HostileServer::HostileServer(Answer answer)
    : answer_(std::move(answer)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // Port 0 lets the kernel choose a free port; getsockname then overwrites this structure with the
  // real one, which port_ keeps for address().
  sockaddr_in address{
      .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the hostile server cannot listen");
  port_ = ntohs(address.sin_port);
  accepting_ = std::thread(&HostileServer::accept, this);
}

HostileServer::~HostileServer() {
  // The accepting thread is joined first because it appends to connections_, and the listener is
  // closed last because that thread polls it. A connection still inside answer_ holds the
  // destructor until the callback returns.
  stopping_ = true;
  accepting_.join();
  for (std::thread& connection : connections_) connection.join();
  close(listener_);
}

std::vector<std::string> HostileServer::paths() {
  const std::lock_guard lock(mutex_);
  return paths_;
}

// Waits a moment at most, so that a stopping server is never held.
bool HostileServer::wait(int descriptor, short events) const {
  pollfd waiting{.fd = descriptor, .events = events, .revents = 0};
  // False means a stop, 20 milliseconds without an event, or a failed poll, so callers go round
  // their loop again rather than give up.
  return !stopping_ && poll(&waiting, 1, 20) > 0;
}

void HostileServer::accept() {
  while (!stopping_) {
    if (!wait(listener_, POLLIN)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) connections_.emplace_back(&HostileServer::serve, this, connection);
  }
}

// Reads each request's head and as much of its body as it announces, and answers it, until the game closes
// the connection, stops reading, or the answer is to close it.
void HostileServer::serve(int connection) {
  for (std::string received; !stopping_;) {
    const auto end = received.find("\r\n\r\n");
    const auto length = received.find("Content-Length: ");
    const std::size_t bodySize = length < end ? std::stoul(received.substr(length + 16)) : 0;
    if (end == std::string::npos || received.size() < end + 4 + bodySize) {
      if (!wait(connection, POLLIN)) continue;
      char block[4096];
      const auto size = recv(connection, block, sizeof block, 0);
      if (size <= 0) break;
      received.append(block, static_cast<std::size_t>(size));
      continue;
    }
    // In "GET /rank HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 9 - 4 = 5
    // characters.
    const std::size_t pathStart = received.find(' ') + 1;
    constexpr std::string_view kBearer = "Authorization: Bearer ";
    const std::size_t token = std::min(received.find(kBearer), end);
    const wire::Request request{
        .method = received.starts_with("GET") ? wire::Method::Get : wire::Method::Post,
        .path = received.substr(pathStart, received.find(' ', pathStart) - pathStart),
        .token = token < end ? received.substr(token + kBearer.size(),
                                               received.find('\r', token) - token - kBearer.size())
                             : "",
        .body = received.substr(end + 4, bodySize),
        .address = "127.0.0.1"};
    // Bytes past this request stay in the buffer, as they may be the start of the next one.
    received.erase(0, end + 4 + bodySize);
    {
      // The lock ends before answer_ runs, so a slow answer does not keep paths() waiting.
      const std::lock_guard lock(mutex_);
      paths_.push_back(request.path);
    }
    const std::optional<std::string> reply = answer_(request);
    if (!reply) break;
    std::size_t sent = 0;
    while (sent < reply->size() && !stopping_) {
      if (!wait(connection, POLLOUT)) continue;
      // MSG_DONTWAIT turns a full socket buffer into EAGAIN instead of a block that would ignore
      // stopping_; MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that ends
      // the process.
      const auto put =
          send(connection, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    if (sent < reply->size()) break;
  }
  close(connection);
}

SelfSignedServer::SelfSignedServer() {
  const std::string key = folder_.path() / "key.pem", certificate = folder_.path() / "certificate.pem";
  const std::string making = fmt::format(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
      "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout {} -out {} 2>/dev/null",
      key, certificate);
  if (std::system(making.c_str()) != 0) throw std::runtime_error("openssl cannot make a certificate");

  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot fork");
  if (process_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output[1], STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    execlp("openssl", "openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", certificate.c_str(),
           "-key", key.c_str(), nullptr);
    _exit(127);
  }
  // While the parent held the pipe's writing end itself, the read below would never see the end of
  // output if openssl died early.
  close(output[1]);
  std::string line;
  for (char c = 0; read(output[0], &c, 1) == 1 && !(c == '\n' && line.starts_with("ACCEPT"));)
    line = c == '\n' ? "" : line + c;
  close(output[0]);
  if (!line.starts_with("ACCEPT")) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    throw std::runtime_error("openssl cannot serve");
  }
  port_ = std::stoi(line.substr(line.rfind(':') + 1));
}

SelfSignedServer::~SelfSignedServer() {
  kill(process_, SIGKILL);
  waitpid(process_, nullptr, 0);
}

}  // namespace torimel
