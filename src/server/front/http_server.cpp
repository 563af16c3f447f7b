#include "server/front/http_server.h"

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
#include <optional>
#include <sstream>
#include <thread>

#include "server/front/admission.h"
#include "server/front/status_refresh.h"
#include "server/front/workers.h"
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

// A request's header must come within this long of its first byte, and its body within this long and a time
// that grows with its declared length, so that a client that trickles cannot hold a connection for long. A
// shorter --timeout shortens both.
constexpr auto kHeaderTime = 10s;
constexpr auto kBodyTime = 10s;
constexpr std::size_t kLeastBodyBytesPerSecond = 32 * 1024;

// What is read at a time, and the most that a client may send ahead while its call is in hand.
constexpr std::size_t kReadBlock = 16 * 1024;
constexpr std::size_t kMostSentAhead = 64 * 1024;

// What the connections share with the server.
struct Shared {
  Service& service;
  Admission& admission;
  Workers& storage;
  Workers& hashing;
  std::chrono::seconds timeout;
  std::chrono::milliseconds deadline;
  bool trustProxy;
  std::atomic<bool> stopping = false;
  std::atomic<int> requestsInHand = 0;
};

// One connection. Its pending operation owns it, so it closes when it starts no further one. Everything but
// closeUnlessBusy() runs on its strand.
class Client final : public Closable, public std::enable_shared_from_this<Client> {
 public:
  Client(Stream::socket_type socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {
    error_code error;
    const auto peer = stream_.socket().remote_endpoint(error);
    if (!error) peer_ = peer.address().to_string();
  }

  ~Client() override {
    endCall();
    shared_.admission.stopWaiting(*this);
    shared_.admission.leave();
  }

  // Waits for the next request, which may already have begun to arrive, and reads it.
  void read() {
    state_ = State::Reading;
    shared_.admission.startWaiting(shared_from_this());
    parser_.emplace();
    parser_->body_limit(wire::kMaxRequestBytes);
    if (buffer_.size() > 0) return readHeader();
    stream_.expires_after(shared_.timeout);
    stream_.async_read_some(buffer_.prepare(kReadBlock),
                            [client = shared_from_this()](error_code error, std::size_t size) {
                              client->buffer_.commit(size);
                              if (!error) client->readHeader();
                            });
  }

  // The state tells whether the request was read before the close came, whichever thread asks.
  bool closeUnlessBusy() override {
    State reading = State::Reading;
    if (!state_.compare_exchange_strong(reading, State::Closed)) return false;
    asio::post(stream_.get_executor(), [client = shared_from_this()] { client->stream_.close(); });
    return true;
  }

 private:
  enum class State { Reading, InHand, Closed };

  struct Continuation {
    void operator()(error_code error, std::size_t) const { ((*client).*step)(error); }

    std::shared_ptr<Client> client;
    void (Client::*step)(error_code);
  };

  Continuation then(void (Client::*step)(error_code)) { return {shared_from_this(), step}; }

  // The header is read by itself, since only then does the parser hold a declared length to the limit.
  void readHeader() {
    stream_.expires_after(std::min<std::chrono::seconds>(shared_.timeout, kHeaderTime));
    http::async_read_header(stream_, buffer_, *parser_, then(&Client::readBody));
  }

  void readBody(error_code error) {
    if (error || parser_->is_done()) return take(error);
    const auto length = parser_->content_length().value_or(wire::kMaxRequestBytes);
    stream_.expires_after(std::min<std::chrono::seconds>(shared_.timeout, kBodyTime) +
                          1s * (length / kLeastBodyBytesPerSecond));
    http::async_read(stream_, buffer_, *parser_, then(&Client::take));
  }

  // Takes up the request that has been read, unless the connection was closed to make room meanwhile: a call
  // is then not carried out, and its client can tell that from the closed connection.
  void take(error_code error) {
    State reading = State::Reading;
    if (!state_.compare_exchange_strong(reading, State::InHand)) return;
    shared_.admission.stopWaiting(*this);
    answer(error);
  }

  void answer(error_code error) {
    const bool malformed = error.category() == make_error_code(http::error::bad_method).category() &&
                           error != http::error::end_of_stream && error != http::error::partial_message;
    if (error && !malformed) return;
    inHand_ = true;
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
        .body = std::move(request.body()),
        .address = addressOf(request)};
    keepAlive_ = request.keep_alive();
    switch (Service::workOf(call)) {
      case Service::Work::Page: return write(shared_.service.page(call), keepAlive_);
      case Service::Work::Storage: return hand(shared_.storage, std::move(call), false);
      case Service::Work::Hashing: return hand(shared_.hashing, std::move(call), true);
    }
  }

  // The proxy adds the address that it was reached from at the end of the list, which may be a header of its
  // own after any that the client sent. Where it names none, the client is the proxy itself.
  std::string addressOf(const http::request<http::string_body>& request) const {
    if (!shared_.trustProxy) return peer_;
    std::string_view last;
    for (auto [field, end] = request.equal_range("X-Forwarded-For"); field != end; ++field)
      last = field->value();
    last = last.substr(last.rfind(',') + 1);
    while (last.starts_with(' ') || last.starts_with('\t')) last.remove_prefix(1);
    while (last.ends_with(' ') || last.ends_with('\t')) last.remove_suffix(1);
    return last.empty() ? peer_ : std::string(last);
  }

  // Lets the workers carry the call out, or else answers 503 at its deadline. A call that finds the queue
  // full waits for its deadline too, so that a client who tries again at once cannot keep the server busy;
  // one whose caller already has as many in hand as allowed is refused at once.
  void hand(Workers& workers, wire::Request request, bool checksPassword) {
    Caller caller{.address = request.address, .token = request.token, .checksPassword = checksPassword};
    if (!shared_.admission.take(caller)) {
      return write(errorReply(503, "Unavailable", "this account or address has too many calls in hand"),
                   keepAlive_);
    }
    caller_ = caller;
    const auto deadline = Stopwatch::now() + shared_.deadline;
    waiting_ = std::make_shared<WaitingCall>();
    const double rank = checksPassword ? shared_.admission.wrongPasswords(caller) : 0;
    const auto job = [client = shared_from_this(), request = std::move(request), caller = std::move(caller)] {
      wire::Reply reply = client->shared_.service.handle(request);
      if (caller.checksPassword && reply.status == 401) client->shared_.admission.noteWrongPassword(caller);
      asio::post(client->stream_.get_executor(),
                 [client, reply = std::move(reply)]() mutable { client->finish(std::move(reply)); });
    };
    workers.offer(deadline, waiting_, job, rank);
    deadline_.expires_at(deadline);
    deadline_.async_wait([client = shared_from_this(), waiting = waiting_](error_code error) {
      if (!error && waiting->take()) {
        client->finish(errorReply(503, "Unavailable", "the server is too busy to answer in time"));
      }
    });
    watch();
  }

  // Notices while the call is in hand whether its client hangs up. Whatever it sends meanwhile is kept for
  // the next request.
  void watch() {
    watching_ = true;
    stream_.expires_never();
    stream_.async_read_some(
        buffer_.prepare(kReadBlock),
        [client = shared_from_this()](error_code error, std::size_t size) { client->watched(error, size); });
  }

  void watched(error_code error, std::size_t size) {
    watching_ = false;
    buffer_.commit(size);
    if (error && error != asio::error::operation_aborted) {
      // The client has gone, so its call is carried out only if it has already started.
      gone_ = true;
      if (waiting_->take()) {
        deadline_.cancel();
        endCall();
      }
      return;
    }
    if (reply_) return write(*std::exchange(reply_, std::nullopt), keepAlive_);
    if (buffer_.size() < kMostSentAhead) watch();
  }

  // The call's reply, or its refusal at the deadline. It waits for the watch to end before it is written.
  void finish(wire::Reply reply) {
    deadline_.cancel();
    if (gone_) return endCall();
    if (!watching_) return write(std::move(reply), keepAlive_);
    reply_ = std::move(reply);
    stream_.cancel();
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
    endCall();
    if (error) return;
    if (response_.keep_alive()) return read();
    stream_.socket().shutdown(tcp::socket::shutdown_send, error);
    stream_.expires_after(2s);
    discard({});
  }

  // Lets go of what the call held: its share of its caller's calls, and its place among those in hand.
  void endCall() {
    if (!std::exchange(inHand_, false)) return;
    if (caller_) shared_.admission.give(*std::exchange(caller_, std::nullopt));
    --shared_.requestsInHand;
  }

  // Closing with input unread would reset the connection before the peer had read why it was refused.
  void discard(error_code error) {
    if (!error) stream_.async_read_some(buffer_.prepare(kReadBlock), then(&Client::discard));
  }

  Stream stream_;
  Shared& shared_;
  std::string peer_;
  std::atomic<State> state_ = State::Reading;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  bool keepAlive_ = false;

  // The call in hand, from its request's end to its reply's.
  bool inHand_ = false;
  std::optional<Caller> caller_;  // Once it holds a share of its caller's calls.
  std::shared_ptr<WaitingCall> waiting_;
  asio::steady_timer deadline_{stream_.get_executor()};
  bool watching_ = false;
  bool gone_ = false;
  std::optional<wire::Reply> reply_;  // Kept while the watch ends.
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
      : admission_(maxConnections),
        shared_{service,
                admission_,
                storage_,
                hashing_,
                std::chrono::seconds{options.timeoutSeconds},
                options.deadline,
                options.trustProxy},
        storage_(options.threads, kWaitingRequestsPerThread * static_cast<std::size_t>(options.threads),
                 kTypicalRequest),
        hashing_(kHashingThreads, kWaitingHashes, kTypicalHash),
        acceptor_(listenOn(strand_, options.listen)) {}

  // Returns once the requests in hand have been answered, or after a while. Whatever still waits on the
  // database then fails at once, even on one that has stopped answering, so that the calls in hand are
  // answered, and the status thread and the workers, which stop as the Server is destroyed, end their jobs.
  void run() {
    StatusRefresh status(shared_.service);
    signals_.async_wait([this, &status](error_code, int) {
      shared_.stopping = true;
      acceptor_.close();
      // The pages need no fresh status any more, and a read that began may take a while to fail.
      status.stop();
      const auto abandon = std::chrono::steady_clock::now() + kStoppingPatience;
      abandon_.expires_at(abandon);
      abandon_.async_wait([this](error_code) { shared_.service.abandonDatabase(); });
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
    shared_.service.abandonDatabase();
  }

 private:
  void accept() {
    if (shared_.stopping) return;
    acceptor_.async_accept(asio::make_strand(context_), [this](error_code error, Stream::socket_type socket) {
      if (shared_.stopping) return;
      if (error) {
        // The descriptors have run out after all, and trying again at once would only spin.
        acceptFailure_.note(error.message());
        admission_.closeLongestWaiting();
        timer_.expires_after(100ms);
        return timer_.async_wait([this](error_code) { accept(); });
      }
      if (admission_.admit()) {
        socket.set_option(tcp::no_delay(true), error);
        const Strand strand = socket.get_executor();
        asio::post(strand,
                   [client = std::make_shared<Client>(std::move(socket), shared_)] { client->read(); });
      }
      accept();
    });
  }

  void stopWhenIdle(std::chrono::steady_clock::time_point deadline) {
    if (shared_.requestsInHand == 0 || std::chrono::steady_clock::now() > deadline) return context_.stop();
    timer_.expires_after(10ms);
    timer_.async_wait([this, deadline](error_code) { stopWhenIdle(deadline); });
  }

  // Destroyed in the reverse order: the workers finish their jobs while the connections that the jobs own
  // can still post to the network threads' context, and the connections leave the admission last.
  Admission admission_;
  Shared shared_;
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
