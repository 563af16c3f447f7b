// A real torimel-server on a loopback port, killed when this object goes.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace torimel {

class ServerProcess final {
 public:
  // Returns once the server listens. Port 0 takes any free one, which stays kept for this test program
  // meanwhile, so that a server stopped there can be started there again.
  explicit ServerProcess(const std::string& database, int port = 0, std::vector<std::string> options = {});
  ServerProcess(const ServerProcess&) = delete;
  ~ServerProcess();

  int port() const { return port_; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // A new blocking socket to the server, which the caller closes. It comes from the given loopback address,
  // as a client elsewhere would come from an address of its own, and takes in so many bytes at most before
  // its reader reads them, if given.
  int connect(std::string_view from = "127.0.0.1", int receiveWindow = 0) const;

  // The most memory that the server has held at once so far.
  std::int64_t peakBytes() const;

  // Returns once every thread of the server has stopped.
  void freeze() const;

  // Signals the server and returns its wait status.
  int stop(int signalNumber);

 private:
  pid_t process_ = 0;
  int port_ = 0;
  std::jthread echo_;
};

}  // namespace torimel
