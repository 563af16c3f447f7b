#include "server/http_server.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <list>
#include <mutex>
#include <thread>

#include "server/log.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using beast::error_code;
using namespace std::chrono_literals;

using Strand = asio::strand<asio::io_context::executor_type>;
using Stream = beast::basic_stream<tcp, Strand>;
using Stopwatch = std::chrono::steady_clock;

// The threads that read and write the connections, and answer the pages. They never wait on anything else.
constexpr int kNetworkThreads = 2;

// A password check takes a CPU and 64 MB for a while, so only this many run at once, and no more wait than
// can be checked before their deadline.
constexpr int kHashingThreads = 2;
constexpr std::size_t kWaitingHashes = 32;

// Enough to even out bursts; a request that waited longer would miss its deadline anyway.
constexpr std::size_t kWaitingRequestsPerThread = 32;

// Descriptors kept back from the connections, for the database's and the server's own.
constexpr rlim_t kReservedFiles = 128;

// Threads that run jobs from a queue of bounded length. A job that has waited past its deadline is dropped.
class Workers final {
 public:
  using Job = std::function<void()>;

  Workers(int threads, std::size_t capacity) : state_(std::make_shared<State>()) {
    state_->capacity = capacity;
    state_->threads = threads;
    // A thread that is stuck on a database that has frozen must not keep the process from exiting.
    for (int i = 0; i < threads; ++i) std::thread(work, state_).detach();
  }

  ~Workers() {
    std::deque<Waiting> dropped;
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->jobs);
    state_->changed.notify_all();
    state_->changed.wait_for(lock, 5s, [this] { return state_->threads == 0; });
  }

  // Drops the job if the queue is full.
  void offer(Stopwatch::time_point deadline, Job job) {
    {
      const std::lock_guard lock(state_->mutex);
      if (state_->jobs.size() >= state_->capacity) return;
      state_->jobs.push_back({deadline, std::move(job)});
    }
    state_->changed.notify_one();
  }

 private:
  struct Waiting {
    Stopwatch::time_point deadline;
    Job job;
  };

  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Waiting> jobs;
    std::size_t capacity = 0;
    int threads = 0;
    bool stopping = false;
  };

  static void work(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
      state->changed.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->stopping) break;
      Waiting next = std::move(state->jobs.front());
      state->jobs.pop_front();
      lock.unlock();
      if (Stopwatch::now() < next.deadline) next.job();
      next.job = nullptr;
      lock.lock();
    }
    --state->threads;
    state->changed.notify_all();
  }

  std::shared_ptr<State> state_;
};

class Client;

// What the connections share with the server.
struct Shared {
  Service& service;
  Workers& storage;
  Workers& hashing;
  std::chrono::seconds timeout;
  std::chrono::milliseconds deadline;
  std::size_t maxConnections;
  std::atomic<bool> stopping = false;
  std::atomic<int> requestsInHand = 0;

  // The open connections, and those that wait for a request, longest waiting first.
  std::mutex mutex;
  std::size_t connections = 0;
  std::list<std::weak_ptr<Client>> idle;
  OccasionalLog full{"Accepting a connection"};
};

// One connection. Its pending operation owns it, so it closes when it starts no further one.
class Client final : public std::enable_shared_from_this<Client> {
 public:
  Client(Stream::socket_type socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}

  ~Client() {
    const std::lock_guard lock(shared_.mutex);
    if (idleEntry_) shared_.idle.erase(*idleEntry_);
    --shared_.connections;
  }

  void read() {
    setIdle(true);
    parser_.emplace();
    parser_->body_limit(wire::kMaxRequestBytes);
    stream_.expires_after(shared_.timeout);
    // The header is read by itself, since only then does the parser hold a declared length to the limit.
    http::async_read_header(stream_, buffer_, *parser_, then(&Client::readBody));
  }

  // Counts a new connection in, if there is room or a connection that waits for a request can be closed to
  // make it.
  static bool admit(Shared& shared) {
    std::shared_ptr<Client> idlest;
    const std::lock_guard lock(shared.mutex);
    if (shared.connections >= shared.maxConnections) {
      idlest = takeIdlest(shared);
      if (!idlest) return false;
      shared.full.note(fmt::format("{} connections are open, the most allowed, so the idlest are closed",
                                   shared.connections));
    }
    ++shared.connections;
    return true;
  }

  static void closeIdlest(Shared& shared) {
    std::shared_ptr<Client> idlest;
    const std::lock_guard lock(shared.mutex);
    idlest = takeIdlest(shared);
  }

 private:
  struct Continuation {
    void operator()(error_code error, std::size_t) const { ((*client).*step)(error); }

    std::shared_ptr<Client> client;
    void (Client::*step)(error_code);
  };

  Continuation then(void (Client::*step)(error_code)) { return {shared_from_this(), step}; }

  // Closes the connection that has waited longest for a request, if any. Runs under the shared mutex, which
  // the connection's last owner must not hold.
  static std::shared_ptr<Client> takeIdlest(Shared& shared) {
    while (!shared.idle.empty()) {
      std::shared_ptr<Client> idlest = shared.idle.front().lock();
      shared.idle.pop_front();
      if (!idlest) continue;
      idlest->idleEntry_.reset();
      asio::post(idlest->stream_.get_executor(), [idlest] { idlest->stream_.close(); });
      return idlest;
    }
    return nullptr;
  }

  void setIdle(bool idle) {
    const std::lock_guard lock(shared_.mutex);
    if (idle && !idleEntry_) {
      idleEntry_ = shared_.idle.insert(shared_.idle.end(), weak_from_this());
    } else if (!idle && idleEntry_) {
      shared_.idle.erase(*std::exchange(idleEntry_, std::nullopt));
    }
  }

  void readBody(error_code error) {
    setIdle(false);
    if (error || parser_->is_done()) return answer(error);
    http::async_read(stream_, buffer_, *parser_, then(&Client::answer));
  }

  void answer(error_code error) {
    const bool malformed = error.category() == make_error_code(http::error::bad_method).category() &&
                           error != http::error::end_of_stream && error != http::error::partial_message;
    if (error && !malformed) return;
    ++shared_.requestsInHand;
    if (shared_.stopping) return write(errorReply(503, "Unavailable", "the server is stopping"), false);
    if (error == http::error::body_limit || error == http::error::header_limit) {
      return write(errorReply(413, "TooLarge", "the request is too large"), false);
    }
    if (error) return write(errorReply(400, "BadRequest", "the request is not HTTP"), false);

    auto& request = parser_->get();
    if (request.method() != http::verb::get && request.method() != http::verb::post) {
      return write(errorReply(405, "BadMethod", "pages take GET and calls take POST"), false);
    }
    constexpr std::string_view kBearer = "Bearer ";
    const std::string_view authorization = request[http::field::authorization];
    const std::string_view target = request.target();
    wire::Request call{
        .method = request.method() == http::verb::get ? wire::Method::Get : wire::Method::Post,
        .path = std::string(target.substr(0, target.find('?'))),
        .token = std::string(authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : ""),
        .body = std::move(request.body())};
    keepAlive_ = request.keep_alive();
    switch (Service::workOf(call)) {
      case Service::Work::Page: return write(shared_.service.page(call), keepAlive_);
      case Service::Work::Storage: return hand(shared_.storage, std::move(call));
      case Service::Work::Hashing: return hand(shared_.hashing, std::move(call));
    }
  }

  // Lets the workers answer the request, or else answers 503 at its deadline. A request that finds the queue
  // full waits for its deadline too, so that a client who tries again at once cannot keep the server busy.
  void hand(Workers& workers, wire::Request request) {
    const auto deadline = Stopwatch::now() + shared_.deadline;
    const std::uint64_t number = ++requests_;
    workers.offer(deadline, [client = shared_from_this(), number, request = std::move(request)] {
      wire::Reply reply = client->shared_.service.handle(request);
      asio::post(client->stream_.get_executor(), [client, number, reply = std::move(reply)]() mutable {
        client->finish(number, std::move(reply));
      });
    });
    awaited_ = number;
    deadline_.expires_at(deadline);
    deadline_.async_wait([client = shared_from_this(), number](error_code error) {
      if (!error)
        client->finish(number, errorReply(503, "Unavailable", "the server is too busy to answer in time"));
    });
  }

  // Whichever comes first, the reply or the deadline, is written; the other is dropped.
  void finish(std::uint64_t number, wire::Reply reply) {
    if (number != awaited_) return;
    awaited_ = 0;
    deadline_.cancel();
    write(std::move(reply), keepAlive_);
  }

  void write(wire::Reply reply, bool keepAlive) {
    response_ = {};
    response_.result(static_cast<unsigned>(reply.status));
    response_.set(http::field::content_type, reply.body.starts_with('{') ? "application/json" : "text/html");
    response_.set(http::field::cache_control, "no-store");
    response_.keep_alive(keepAlive);
    response_.body() = std::move(reply.body);
    response_.prepare_payload();
    stream_.expires_after(shared_.timeout);
    http::async_write(stream_, response_, then(&Client::written));
  }

  void written(error_code error) {
    --shared_.requestsInHand;
    if (error) return;
    if (response_.keep_alive()) return read();
    stream_.socket().shutdown(tcp::socket::shutdown_send, error);
    stream_.expires_after(2s);
    discard({});
  }

  // Closing with input unread would reset the connection before the peer had read why it was refused.
  void discard(error_code error) {
    if (!error) stream_.async_read_some(buffer_.prepare(16 * 1024), then(&Client::discard));
  }

  Stream stream_;
  Shared& shared_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  bool keepAlive_ = false;

  asio::steady_timer deadline_{stream_.get_executor()};
  std::uint64_t requests_ = 0;
  std::uint64_t awaited_ = 0;  // The request whose reply is awaited, if any.
  std::optional<std::list<std::weak_ptr<Client>>::iterator> idleEntry_;  // Under the shared mutex.
};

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
      : shared_{service,          storage_,      hashing_, std::chrono::seconds{options.timeoutSeconds},
                options.deadline, maxConnections},
        storage_(options.threads, kWaitingRequestsPerThread * static_cast<std::size_t>(options.threads)),
        hashing_(kHashingThreads, kWaitingHashes),
        acceptor_(strand_, parseEndpoint(options.listen)) {}

  void run() {
    signals_.async_wait([this](error_code, int) {
      shared_.stopping = true;
      acceptor_.close();
      stopWhenIdle(std::chrono::steady_clock::now() + 5s);
    });
    accept();
    refreshStatus();
    std::cout << "listening on " << acceptor_.local_endpoint() << std::endl;
    std::vector<std::jthread> threads;
    for (int i = 0; i < kNetworkThreads; ++i) threads.emplace_back([this] { context_.run(); });
  }

 private:
  void accept() {
    if (shared_.stopping) return;
    acceptor_.async_accept(asio::make_strand(context_), [this](error_code error, Stream::socket_type socket) {
      if (shared_.stopping) return;
      if (error) {
        // The descriptors have run out after all, and trying again at once would only spin.
        acceptFailure_.note(error.message());
        Client::closeIdlest(shared_);
        timer_.expires_after(100ms);
        return timer_.async_wait([this](error_code) { accept(); });
      }
      if (Client::admit(shared_)) {
        socket.set_option(tcp::no_delay(true), error);
        const Strand strand = socket.get_executor();
        asio::post(strand,
                   [client = std::make_shared<Client>(std::move(socket), shared_)] { client->read(); });
      }
      accept();
    });
  }

  // The status page is answered from memory, which a worker brings up to date every second.
  void refreshStatus() {
    storage_.offer(Stopwatch::now() + 1s, [&service = shared_.service] {
      service.handle({.method = wire::Method::Get, .path = std::string(wire::kStatusPage)});
    });
    statusTimer_.expires_after(1s);
    statusTimer_.async_wait([this](error_code error) {
      if (!error) refreshStatus();
    });
  }

  void stopWhenIdle(std::chrono::steady_clock::time_point deadline) {
    if (shared_.requestsInHand == 0 || std::chrono::steady_clock::now() > deadline) return context_.stop();
    timer_.expires_after(10ms);
    timer_.async_wait([this, deadline](error_code) { stopWhenIdle(deadline); });
  }

  // The connections and the jobs refer to what they share, and the jobs own connections.
  Shared shared_;
  asio::io_context context_;
  Workers storage_;
  Workers hashing_;
  Strand strand_ = asio::make_strand(context_);
  tcp::acceptor acceptor_;
  asio::signal_set signals_{strand_, SIGTERM, SIGINT};
  asio::steady_timer timer_{strand_};
  asio::steady_timer statusTimer_{strand_};
  OccasionalLog acceptFailure_{"Accepting a connection"};
};

}  // namespace

void serveHttp(Service& service, const HttpOptions& options) {
  const std::size_t allowed = allowManyConnections();
  const auto wanted = static_cast<std::size_t>(options.connections);
  Server(service, options, wanted == 0 ? allowed : std::min(wanted, allowed)).run();
}

}  // namespace torimel::server
