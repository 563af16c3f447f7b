// A server on a loopback port that answers each request as its owner says, as a broken or hostile server
// might: with a reply far too long, one that comes late, or none at all.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "playtest/temporary_folder.h"
#include "wire/messages.h"

namespace torimel {

// The whole of an HTTP reply with this status and body, on a connection that stays open.
std::string httpReply(int status, const std::string& body);

class HostileServer final {
 public:
  // What to send for a request, or nothing to close the connection without a word once the request has come
  // whole. It runs on the connection's own thread, and may take its time.
  using Answer = std::function<std::optional<std::string>(const wire::Request& request)>;

  explicit HostileServer(Answer answer);
  // Sends every request the same reply.
  explicit HostileServer(const std::string& reply)
      : HostileServer([reply](const wire::Request&) { return reply; }) {}
  HostileServer(const HostileServer&) = delete;
  ~HostileServer();

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The paths of the requests that came whole, in order.
  std::vector<std::string> paths();

 private:
  void accept();
  void serve(int connection);
  bool wait(int descriptor, short events) const;

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::vector<std::string> paths_;
  std::list<std::thread> connections_;  // Touched only by the thread that accepts them, and at the end.
  std::thread accepting_;
};

// A server on a loopback port whose certificate names it but was signed by no authority, run by the openssl
// program for as long as this object lives.
class SelfSignedServer final {
 public:
  SelfSignedServer();
  SelfSignedServer(const SelfSignedServer&) = delete;
  ~SelfSignedServer();

  std::string address() const { return "https://127.0.0.1:" + std::to_string(port_); }

 private:
  TemporaryFolder folder_;
  pid_t process_ = 0;
  int port_ = 0;
};

}  // namespace torimel
