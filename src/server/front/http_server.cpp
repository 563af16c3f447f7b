#include "server/front/http_server.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <sstream>
#include <thread>

#include "server/front/client.h"
#include "server/front/status_refresh.h"
#include "server/log.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

// The threads that read and write the connections, and answer the pages. They never wait on anything else.
constexpr int kNetworkThreads = 2;

// A password check takes a CPU and 64 MB for a while, so only this many run at once.
constexpr int kHashingThreads = 2;
constexpr std::size_t kWaitingHashes = 32;
constexpr auto kTypicalHash = 100ms;

// Enough to even out bursts; a request that waited longer would miss its deadline anyway.
constexpr std::size_t kWaitingRequestsPerThread = 32;
constexpr auto kTypicalRequest = 5ms;

// A stopping server waits so long for its calls in hand to end as they will. Then whatever still waits on the
// database fails at once, and is answered, and the server stops within 5 s of being told to.
constexpr auto kStoppingPatience = 4s;
constexpr auto kLastAnswersTime = 500ms;

// Descriptors kept back from the connections, for the database's and the server's own.
constexpr rlim_t kReservedFiles = 128;

tcp::endpoint parseEndpoint(const std::string& text) {
  const auto colon = text.rfind(':');
  std::string host = text.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  error_code error;
  const auto address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, error);
  const auto port = parseNumber<std::uint16_t>(text.substr(colon + 1));
  if (error || !port)
    throw std::invalid_argument("--listen takes an address and a port, as in 127.0.0.1:8080");
  return {address, *port};
}

// The library's own message names the line of its source that failed, which tells an operator nothing.
tcp::acceptor listenOn(Strand& strand, const std::string& text) {
  const tcp::endpoint endpoint = parseEndpoint(text);
  try {
    return tcp::acceptor(strand, endpoint);
  } catch (const boost::system::system_error& failure) {
    const error_code error = failure.code();
    const std::string reason =
        error == asio::error::address_in_use ? "another program listens there already, perhaps another server"
        : error == asio::error::access_denied
            ? "a port below 1024 takes root, or the capability CAP_NET_BIND_SERVICE"
        : error == boost::system::errc::address_not_available ? "this machine has no such address"
                                                              : error.message();
    throw std::runtime_error(fmt::format("cannot listen on {}: {}", text, reason));
  }
}

// Every player holds a connection, and the usual soft limit is about a thousand. Returns how many connections
// fit in what the limit then is.
std::size_t allowManyConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1'000;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_cur > 2 * kReservedFiles ? limit.rlim_cur - kReservedFiles : limit.rlim_cur / 2;
}

class Server final {
 public:
  Server(Service& service, const HttpOptions& options, std::size_t maxConnections)
      : connections_(maxConnections),
        front_{service,          connections_,      calls_,   passwords_,
               callers_,         storage_,          hashing_, std::chrono::seconds{options.timeoutSeconds},
               options.deadline, options.trustProxy},
        storage_(options.threads, kWaitingRequestsPerThread * static_cast<std::size_t>(options.threads),
                 kTypicalRequest),
        hashing_(kHashingThreads, kWaitingHashes, kTypicalHash),
        acceptor_(listenOn(strand_, options.listen)) {}

  // Returns once the replies owed have been written, or after a while. Whatever still waits on the database
  // then fails at once, even on one that has stopped answering, so that the calls in hand are answered, and
  // the status thread and the workers, which stop as the Server is destroyed, end their jobs.
  void run() {
    StatusRefresh status(front_.service);
    signals_.async_wait([this, &status](error_code, int signal) {
      logEvent(fmt::format("Stopping on {}: no new connections, and the calls in hand are answered",
                           signal == SIGINT ? "SIGINT" : "SIGTERM"));
      front_.stopping = true;
      acceptor_.close();
      // The pages need no fresh status any more, and a read that began may take a while to fail.
      status.stop();
      const auto abandon = std::chrono::steady_clock::now() + kStoppingPatience;
      abandon_.expires_at(abandon);
      abandon_.async_wait([this](error_code) { front_.service.abandonDatabase(); });
      stopWhenIdle(abandon + kLastAnswersTime);
    });
    accept();
    std::ostringstream endpoint;
    endpoint << acceptor_.local_endpoint();
    logEvent("Listening on " + endpoint.str());
    {
      std::vector<std::jthread> threads;
      for (int i = 0; i < kNetworkThreads; ++i) threads.emplace_back([this] { context_.run(); });
    }
    front_.service.abandonDatabase();
    logEvent(fmt::format("Stopped, with {} replies unwritten", front_.repliesOwed.load()));
  }

 private:
  void accept() {
    if (front_.stopping) return;
    acceptor_.async_accept(asio::make_strand(context_), [this](error_code error, Socket socket) {
      if (front_.stopping) return;
      if (error) {
        // The descriptors have run out after all, and trying again at once would only spin.
        acceptFailure_.note(error.message());
        connections_.closeOne();
        timer_.expires_after(100ms);
        return timer_.async_wait([this](error_code) { accept(); });
      }
      serveConnection(std::move(socket), front_);
      accept();
    });
  }

  void stopWhenIdle(std::chrono::steady_clock::time_point deadline) {
    if (front_.repliesOwed == 0 || std::chrono::steady_clock::now() > deadline) return context_.stop();
    timer_.expires_after(10ms);
    timer_.async_wait([this, deadline](error_code) { stopWhenIdle(deadline); });
  }

  // Destroyed in the reverse order: the workers finish their jobs while the connections that the jobs own
  // can still post to the network threads' context, and the connections leave their share last.
  ConnectionShare connections_;
  CallsInHand calls_;
  PasswordPacing passwords_;
  KnownCallers callers_;
  Front front_;
  asio::io_context context_;
  Workers storage_;
  Workers hashing_;
  Strand strand_ = asio::make_strand(context_);
  tcp::acceptor acceptor_;
  asio::signal_set signals_{strand_, SIGTERM, SIGINT};
  asio::steady_timer timer_{strand_};
  asio::steady_timer abandon_{strand_};
  OccasionalLog acceptFailure_{"Accepting a connection failed"};
};

}  // namespace

void serveHttp(Service& service, const HttpOptions& options) {
  const std::size_t allowed = allowManyConnections();
  const auto wanted = static_cast<std::size_t>(options.connections);
  Server(service, options, wanted == 0 ? allowed : std::min(wanted, allowed)).run();
}

}  // namespace torimel::server
