#include "server/http_server.h"

#include <sys/resource.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <iostream>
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

// What the connections share with the server.
struct Shared {
  Service& service;
  std::chrono::seconds timeout;
  std::atomic<bool> stopping = false;
  std::atomic<int> requestsInHand = 0;
};

// One connection. Its pending operation owns it, so it closes when it starts no further one.
class Client final : public std::enable_shared_from_this<Client> {
 public:
  Client(Stream::socket_type socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}

  void read() {
    parser_.emplace();
    parser_->body_limit(wire::kMaxRequestBytes);
    stream_.expires_after(shared_.timeout);
    // The header is read by itself, since only then does the parser hold a declared length to the limit.
    http::async_read_header(stream_, buffer_, *parser_, then(&Client::readBody));
  }

 private:
  struct Continuation {
    void operator()(error_code error, std::size_t) const { ((*client).*step)(error); }

    std::shared_ptr<Client> client;
    void (Client::*step)(error_code);
  };

  Continuation then(void (Client::*step)(error_code)) { return {shared_from_this(), step}; }

  void readBody(error_code error) {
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
    write(shared_.service.handle(
              {.method = request.method() == http::verb::get ? wire::Method::Get : wire::Method::Post,
               .path = std::string(target.substr(0, target.find('?'))),
               .token = std::string(authorization.starts_with(kBearer) ? authorization.substr(kBearer.size())
                                                                       : ""),
               .body = std::move(request.body())}),
          request.keep_alive());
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

class Server final {
 public:
  Server(Service& service, const HttpOptions& options)
      : shared_{service, std::chrono::seconds{options.timeoutSeconds}},
        acceptor_(strand_, parseEndpoint(options.listen)) {}

  void run(int threadCount) {
    signals_.async_wait([this](error_code, int) {
      shared_.stopping = true;
      acceptor_.close();
      stopWhenIdle(std::chrono::steady_clock::now() + 5s);
    });
    accept();
    std::cout << "listening on " << acceptor_.local_endpoint() << std::endl;
    std::vector<std::jthread> threads;
    for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { context_.run(); });
  }

 private:
  void accept() {
    if (shared_.stopping) return;
    acceptor_.async_accept(asio::make_strand(context_), [this](error_code error, Stream::socket_type socket) {
      if (shared_.stopping) return;
      if (error) {
        // Most likely the descriptors have run out, and trying again at once would only spin.
        logFailure("Accepting a connection", error.message());
        timer_.expires_after(100ms);
        return timer_.async_wait([this](error_code) { accept(); });
      }
      socket.set_option(tcp::no_delay(true), error);
      const Strand strand = socket.get_executor();
      asio::post(strand, [client = std::make_shared<Client>(std::move(socket), shared_)] { client->read(); });
      accept();
    });
  }

  void stopWhenIdle(std::chrono::steady_clock::time_point deadline) {
    if (shared_.requestsInHand == 0 || std::chrono::steady_clock::now() > deadline) return context_.stop();
    timer_.expires_after(10ms);
    timer_.async_wait([this, deadline](error_code) { stopWhenIdle(deadline); });
  }

  Shared shared_;
  asio::io_context context_;
  Strand strand_ = asio::make_strand(context_);
  tcp::acceptor acceptor_;
  asio::signal_set signals_{strand_, SIGTERM, SIGINT};
  asio::steady_timer timer_{strand_};
};

// Every player holds a connection, and the usual soft limit is about a thousand.
void allowManyConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

void serveHttp(Service& service, const HttpOptions& options) {
  allowManyConnections();
  Server(service, options).run(options.threads);
}

}  // namespace torimel::server
