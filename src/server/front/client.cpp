#include "server/front/client.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>

#include "server/front/call_head.h"
#include "server/network_address.h"

namespace torimel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using beast::error_code;
using namespace std::chrono_literals;

using Stream = beast::basic_stream<tcp, Strand>;

// A request's header must come within this long of its first byte, and its body within this long and a time
// that grows with its declared length, so that a client that trickles cannot hold a connection for long. A
// shorter --timeout shortens both.
constexpr auto kHeaderTime = 10s;
constexpr auto kBodyTime = 10s;
constexpr std::size_t kLeastBodyBytesPerSecond = 32 * 1024;

// What is read at a time, and the most that a client may send ahead while its call is in hand.
constexpr std::size_t kReadBlock = 16 * 1024;
constexpr std::size_t kMostSentAhead = 64 * 1024;

// A reply that makes no progress for the shorter time lets its connection be closed to make room, and for the
// longer one closes it. The kernel keeps only so much of what the client has not yet taken, so that a client
// that does not read soon holds up its reply.
constexpr auto kStalledReply = 1s;
constexpr auto kMostStalledReply = 10s;
constexpr int kUnsentBytes = 128 * 1024;

// Requests that a client sends ahead of their replies are answered so many in a row at most; the connection
// closes after the last of them.
constexpr int kMostPipelined = 16;

// What is read, and thrown away, after a last reply, while the client reads it.
constexpr std::size_t kMostDiscarded = 64 * 1024;

wire::Reply unavailable(std::string_view why) { return errorReply(503, "Unavailable", why); }

constexpr std::string_view kTooManyCalls = "this account or address has too many calls in hand";

class Client final : public Closable, public std::enable_shared_from_this<Client> {
 public:
  Client(Socket socket, Front& front) : stream_(std::move(socket)), front_(front) {
    error_code error;
    const auto peer = stream_.socket().remote_endpoint(error);
    if (!error) peer_ = peer.address().to_string();
    stream_.socket().set_option(tcp::no_delay(true), error);
    setsockopt(stream_.socket().native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &kUnsentBytes,
               sizeof kUnsentBytes);
  }

  ~Client() override {
    endCall();
    front_.connections.leave(*this);
  }

  const std::string& peer() const { return peer_; }

  void start() {
    asio::post(stream_.get_executor(), [client = shared_from_this()] { client->read(); });
  }

  // Waits for the next request, which may already have begun to arrive, and reads its header.
  void read() {
    State busy = State::Busy;
    if (!state_.compare_exchange_strong(busy, State::Reading) && busy != State::Reading) return;
    front_.connections.startClosable(shared_from_this());
    parser_.emplace();
    parser_->body_limit(wire::kMaxRequestBytes);
    pipelined_ = buffer_.size() > 0 ? pipelined_ + 1 : 0;
    if (buffer_.size() > 0) return readHeader();
    stream_.expires_after(front_.timeout);
    stream_.async_read_some(buffer_.prepare(kReadBlock),
                            [client = shared_from_this()](error_code error, std::size_t size) {
                              client->buffer_.commit(size);
                              if (!error) client->readHeader();
                            });
  }

  // The state tells whether the connection may go, whichever thread asks.
  bool closeUnlessBusy() override {
    for (State from : {State::Reading, State::Stalled, State::Closing}) {
      if (state_.compare_exchange_strong(from, State::Closed)) {
        asio::post(stream_.get_executor(), [client = shared_from_this()] { client->stream_.close(); });
        return true;
      }
    }
    return false;
  }

 private:
  // Reading may be closed at any time, and so may Stalled, a reply that has made no progress for a while, and
  // Closing, which waits for the client to read its last reply.
  enum class State { Reading, Busy, Stalled, Closing, Closed };

  struct Continuation {
    void operator()(error_code error, std::size_t) const { ((*client).*step)(error); }

    std::shared_ptr<Client> client;
    void (Client::*step)(error_code);
  };

  Continuation then(void (Client::*step)(error_code)) { return {shared_from_this(), step}; }

  // Takes up what has been read, unless the connection was closed to make room meanwhile: a call is then not
  // carried out, and its client can tell that from the closed connection.
  bool takeUp() {
    State reading = State::Reading;
    if (!state_.compare_exchange_strong(reading, State::Busy)) return false;
    front_.connections.stopClosable(*this);
    return true;
  }

  // The header is read by itself, so that the caller is known, and the body bounded by what its call needs,
  // before the body is read.
  void readHeader() {
    stream_.expires_after(std::min<std::chrono::seconds>(front_.timeout, kHeaderTime));
    http::async_read_header(stream_, buffer_, *parser_, then(&Client::headerRead));
  }

  void headerRead(error_code error) {
    if (!takeUp()) return;
    if (error) return refuse(error);
    unread_ = !parser_->is_done();
    CallHead head = readCallHead(*parser_, peer_, front_.trustProxy);
    call_ = std::move(head.call);
    keepAlive_ = head.keepAlive;
    if (front_.stopping) return write(unavailable("the server is stopping"), false);
    if (head.refusal) return write(std::move(*head.refusal), false);
    if (head.work == Service::Work::Page) return write(front_.service.page(call_), keepAlive_);
    bodyBytes_ = head.bodyBytes;
    // The address's share is taken first, so that it also bounds the tokens that it has checked.
    const Caller address{.address = call_.address, .checksPassword = head.work == Service::Work::Hashing};
    if (!front_.calls.take(address)) return write(unavailable(kTooManyCalls), false);
    addressCounted_ = address;
    if (!head.signedIn) return admit();
    if (const auto account = front_.callers.accountOf(call_.token)) return admit(*account);
    identify();
  }

  // Asks the database whose the access token is, before the body is read.
  void identify() {
    offer(front_.storage, 0, [client = shared_from_this(), token = call_.token] {
      std::optional<wire::Reply> refusal;
      std::optional<std::int64_t> account;
      try {
        account = client->front_.service.accountOf(token);
        if (!account) {
          refusal = errorReply(401, "BadUnauthorizedException", "the access token is unknown or has expired");
        }
      } catch (const std::exception&) {
        refusal = unavailable("the database is unavailable");
      }
      asio::post(client->stream_.get_executor(), [client, refusal = std::move(refusal), account] {
        client->resume([client, refusal, account] {
          if (refusal) return client->write(*refusal, false);
          client->front_.callers.remember(client->call_.token, std::to_string(*account));
          client->admit(std::to_string(*account));
        });
      });
    });
  }

  // Counts the call among its account's, if it has one, and holds room for its body, before the body is read.
  void admit(const std::string& account = "") {
    if (!account.empty()) {
      const Caller caller{.account = account};
      if (!front_.calls.take(caller)) return write(unavailable(kTooManyCalls), false);
      accountCounted_ = caller;
    }
    if (unread_ && !front_.connections.reserveBody(shared_from_this(), holderOf(call_.address),
                                                   parser_->content_length().value_or(bodyBytes_))) {
      return write(unavailable("the server is reading too many requests at once"), false);
    }
    readBody();
  }

  void readBody() {
    parser_->body_limit(bodyBytes_);
    if (parser_->is_done()) return take({});
    // A body may be closed as it is read, like a header; its call has not begun.
    owe(false);
    state_ = State::Reading;
    front_.connections.startClosable(shared_from_this());
    const auto length = parser_->content_length().value_or(bodyBytes_);
    stream_.expires_after(std::min<std::chrono::seconds>(front_.timeout, kBodyTime) +
                          1s * (length / kLeastBodyBytesPerSecond));
    http::async_read(stream_, buffer_, *parser_, then(&Client::bodyRead));
  }

  void bodyRead(error_code error) {
    if (takeUp()) take(error);
  }

  void take(error_code error) {
    if (error) return refuse(error);
    unread_ = false;
    if (front_.stopping) return write(unavailable("the server is stopping"), false);
    call_.body = std::move(parser_->get().body());
    if (addressCounted_->checksPassword) {
      return hand(front_.hashing, front_.passwords.wrongPasswords(call_.address));
    }
    hand(front_.storage, 0);
  }

  // Answers a request that is not one: unless the connection has merely gone.
  void refuse(error_code error) {
    const bool malformed = error.category() == make_error_code(http::error::bad_method).category() &&
                           error != http::error::end_of_stream && error != http::error::partial_message;
    if (!malformed) return;
    if (front_.stopping) return write(unavailable("the server is stopping"), false);
    if (error == http::error::body_limit || error == http::error::header_limit) {
      return write(errorReply(413, "TooLarge", "the request is too large"), false);
    }
    write(errorReply(400, "BadRequest", "the request is not HTTP"), false);
  }

  // Lets the workers carry the job out, or else answers 503 at the deadline, and watches meanwhile whether
  // the client hangs up. A job that finds the queue full waits for its deadline too, so that a client who
  // tries again at once cannot keep the server busy.
  void offer(Workers& workers, double rank, std::function<void()> job) {
    owe(true);
    const auto deadline = Stopwatch::now() + front_.deadline;
    waiting_ = std::make_shared<WaitingCall>();
    workers.offer(deadline, waiting_, std::move(job), rank);
    deadline_.expires_at(deadline);
    deadline_.async_wait([client = shared_from_this(), waiting = waiting_](error_code error) {
      if (!error && waiting->take()) client->finish(unavailable("the server is too busy to answer in time"));
    });
    watch();
  }

  // Has the call carried out.
  void hand(Workers& workers, double rank) {
    offer(workers, rank,
          [client = shared_from_this(), request = std::move(call_),
           checksPassword = addressCounted_->checksPassword] {
            Front& front = client->front_;
            wire::Reply reply = front.service.handle(request);
            if (reply.status == 401 && checksPassword) front.passwords.noteWrongPassword(request.address);
            if (reply.status == 401 && !request.token.empty()) front.callers.forget(request.token);
            asio::post(client->stream_.get_executor(),
                       [client, reply = std::move(reply)]() mutable { client->finish(std::move(reply)); });
          });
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
    if (error == asio::error::eof) {
      // The client has only closed its side, and may still read the reply, which is then its last.
      peerClosed_ = true;
    } else if (error && error != asio::error::operation_aborted) {
      // The client has gone, so its call is carried out only if it has already started.
      gone_ = true;
      if (waiting_->take()) {
        deadline_.cancel();
        endCall();
      }
      return;
    }
    if (next_) return std::exchange(next_, nullptr)();
    if (!peerClosed_ && buffer_.size() < kMostSentAhead) watch();
  }

  // Goes on once the job is done, or refused at its deadline, when the watch has ended.
  void resume(std::function<void()> next) {
    deadline_.cancel();
    if (gone_) return endCall();
    if (!watching_) return next();
    next_ = std::move(next);
    stream_.cancel();
  }

  void finish(wire::Reply reply) {
    resume([this, reply = std::move(reply)]() mutable { write(std::move(reply), keepAlive_); });
  }

  // The call is done once its reply is ready, so its caller's share is given back before the client can have
  // it: a client that asks again at once, on this connection or another, is not counted twice.
  void write(wire::Reply reply, bool keepAlive) {
    owe(true);
    giveShare();
    response_ = {};
    response_.result(static_cast<unsigned>(reply.status));
    response_.set(http::field::content_type, reply.body.starts_with('{') ? "application/json" : "text/html");
    response_.set(http::field::cache_control, "no-store");
    response_.keep_alive(keepAlive && !unread_ && !peerClosed_ && pipelined_ < kMostPipelined);
    response_.body() = std::move(reply.body);
    response_.prepare_payload();
    serializer_.emplace(response_);
    writeSome();
  }

  // Writes what the client takes, and lets the connection go if it takes nothing for a while.
  void writeSome() {
    stream_.expires_after(kMostStalledReply);
    stall_.expires_after(kStalledReply);
    stall_.async_wait([client = shared_from_this(), attempt = ++writeAttempts_](error_code error) {
      if (error || attempt != client->writeAttempts_) return;
      State busy = State::Busy;
      if (client->state_.compare_exchange_strong(busy, State::Stalled)) {
        client->front_.connections.startClosable(client);
      }
    });
    http::async_write_some(stream_, *serializer_, then(&Client::wroteSome));
  }

  void wroteSome(error_code error) {
    stall_.cancel();
    ++writeAttempts_;
    State stalled = State::Stalled;
    if (state_.compare_exchange_strong(stalled, State::Busy)) front_.connections.stopClosable(*this);
    if (state_ == State::Closed) return endCall();
    if (!error && !serializer_->is_done()) return writeSome();
    written(error);
  }

  void written(error_code error) {
    endCall();
    if (error) return;
    if (response_.keep_alive()) return read();
    stream_.socket().shutdown(tcp::socket::shutdown_send, error);
    if (peerClosed_) return;
    // Its last reply has been written, so nothing is lost if the connection goes to make room.
    State busy = State::Busy;
    if (state_.compare_exchange_strong(busy, State::Closing))
      front_.connections.startClosable(shared_from_this());
    stream_.expires_after(2s);
    discard({});
  }

  // A reply is owed from a call's hand-over, or a refusal's, to the reply's end; a server that stops waits
  // for those.
  void owe(bool owed) {
    if (std::exchange(owed_, owed) != owed) front_.repliesOwed += owed ? 1 : -1;
  }

  // Lets go of what the call held: its share of its caller's calls, its body's room, and its place among the
  // replies owed.
  void endCall() {
    owe(false);
    giveShare();
    front_.connections.releaseBody(*this);
  }

  void giveShare() {
    for (auto* counted : {&addressCounted_, &accountCounted_}) {
      if (*counted) front_.calls.give(*std::exchange(*counted, std::nullopt));
    }
  }

  // Closing with input unread would reset the connection before the peer had read why it was refused. A
  // client that sends much more after that is not worth the reading.
  void discard(error_code error, std::size_t size = 0) {
    discarded_ += size;
    if (error || discarded_ > kMostDiscarded) return;
    stream_.async_read_some(
        buffer_.prepare(kReadBlock),
        [client = shared_from_this()](error_code error, std::size_t size) { client->discard(error, size); });
  }

  Stream stream_;
  Front& front_;
  std::string peer_;
  std::atomic<State> state_ = State::Reading;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  std::optional<http::response_serializer<http::string_body>> serializer_;
  asio::steady_timer stall_{stream_.get_executor()};
  int writeAttempts_ = 0;
  bool keepAlive_ = false;
  bool peerClosed_ = false;  // The client has closed its side, so this request is its last.
  int pipelined_ = 0;        // Requests in a row that had arrived before the reply to the one before.
  std::size_t discarded_ = 0;

  // The call, from its header's end to its reply's.
  wire::Request call_;
  bool unread_ = false;  // Its body is still to come.
  std::size_t bodyBytes_ = 0;
  // Its shares of its address's calls and of its account's, once taken.
  std::optional<Caller> addressCounted_;
  std::optional<Caller> accountCounted_;
  bool owed_ = false;
  std::shared_ptr<WaitingCall> waiting_;
  asio::steady_timer deadline_{stream_.get_executor()};
  bool watching_ = false;
  bool gone_ = false;
  std::function<void()> next_;  // Kept while the watch ends.
};

}  // namespace

void serveConnection(Socket socket, Front& front) {
  auto client = std::make_shared<Client>(std::move(socket), front);
  if (front.connections.admit(client, holderOf(client->peer()))) client->start();
}

}  // namespace torimel::server
