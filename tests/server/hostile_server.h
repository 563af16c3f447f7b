// A server on a loopback port that gives every request one reply of its owner's making, as a broken or
// hostile server might: one far too long, one that comes late, one that is no HTTP at all.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace torimel {

// The whole of an HTTP reply with this status and body.
std::string httpReply(int status, const std::string& body);

class HostileServer final {
 public:
  // Waits `delay` before each reply.
  explicit HostileServer(std::string reply, std::chrono::milliseconds delay = {});
  HostileServer(const HostileServer&) = delete;
  ~HostileServer();

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  void serve();
  void answer(int connection);

  std::string reply_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> requests_ = 0;
  std::thread thread_;
};

}  // namespace torimel
