#include "server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace torimel {
namespace {

// Takes a free loopback port and keeps it bound, though not listened on, until the test program ends. The
// kernel then gives it to no other socket that asks for any free port, a server's or a client's, so that a
// test that stops its server can start it again there; the server shares it, as it binds with the address
// reused.
int reservePort() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reuse = 1;
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  if (descriptor < 0 || setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
      bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot reserve a port");
  }
  return ntohs(address.sin_port);
}

}  // namespace

ServerProcess::ServerProcess(const std::string& database, int port, std::vector<std::string> options) {
  if (port == 0) port = reservePort();
  options.insert(options.begin(), {SERVER_PROGRAM, "serve", "--listen", fmt::format("127.0.0.1:{}", port),
                                   "--database", database});
  std::vector<char*> arguments;
  for (std::string& option : options) arguments.push_back(option.data());
  arguments.push_back(nullptr);

  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot fork");
  if (process_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output[1], STDERR_FILENO);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  close(output[1]);
  // The server logs where it listens, and everything else, on its standard error, which goes on to ours.
  std::string said;
  for (std::string line; port_ == 0;) {
    char c = 0;
    if (read(output[0], &c, 1) != 1) {
      close(output[0]);
      stop(SIGKILL);
      throw std::runtime_error("the server did not start: " + said);
    }
    line += c;
    if (c != '\n') continue;
    said += line;
    write(STDERR_FILENO, line.data(), line.size());
    if (const auto at = line.find("Listening on "); at != std::string::npos) {
      port_ = std::stoi(line.substr(line.rfind(':') + 1));
    }
    line.clear();
  }
  echo_ = std::jthread([output = output[0]] {
    char block[4096];
    for (ssize_t size = 0; (size = read(output, block, sizeof block)) > 0;) write(STDERR_FILENO, block, size);
    close(output);
  });
}

ServerProcess::~ServerProcess() {
  if (process_ != 0) stop(SIGKILL);
}

int ServerProcess::connect(std::string_view from, int receiveWindow) const {
  const sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port_)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
  sockaddr_in source{.sin_family = AF_INET};
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (receiveWindow > 0) setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveWindow, sizeof receiveWindow);
  if (inet_pton(AF_INET, std::string(from).c_str(), &source.sin_addr) != 1 ||
      bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(descriptor);
    throw std::runtime_error("cannot connect to the server");
  }
  return descriptor;
}

std::int64_t ServerProcess::peakBytes() const {
  std::ifstream status(fmt::format("/proc/{}/status", process_));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

void ServerProcess::freeze() const {
  kill(process_, SIGSTOP);
  waitpid(process_, nullptr, WUNTRACED);
}

int ServerProcess::stop(int signalNumber) {
  kill(process_, signalNumber);
  int status = 0;
  waitpid(std::exchange(process_, 0), &status, 0);
  return status;
}

}  // namespace torimel
