/*
 * Serves requests by calling a function in this process, so the timeouts go unused. send returns
 * the function's reply directly, while start runs the function to its end before it wraps the
 * reply in an exchange.
 */
#include "platform/net/transport.h"

namespace torimel {
namespace {

class FinishedExchange final : public Exchange {
 public:
  explicit FinishedExchange(wire::Reply reply) : reply_(std::move(reply)) {}

  // Moves the reply out. A second poll would still return a value, but one made from a moved-from
  // reply.
  std::optional<wire::Reply> poll() override { return std::move(reply_); }

 private:
  wire::Reply reply_;
};

class EmbeddedTransport final : public Transport {
 public:
  explicit EmbeddedTransport(std::function<wire::Reply(const wire::Request&)> service)
      : service_(std::move(service)) {}

  wire::Reply send(const wire::Request& request, std::chrono::milliseconds) override {
    return service_(request);
  }

  std::unique_ptr<Exchange> start(const wire::Request& request, std::chrono::milliseconds) override {
    return finishedExchange(service_(request));
  }

 private:
  std::function<wire::Reply(const wire::Request&)> service_;
};

}  // namespace

std::unique_ptr<Exchange> finishedExchange(wire::Reply reply) {
  return std::make_unique<FinishedExchange>(std::move(reply));
}

std::unique_ptr<Transport> makeEmbeddedTransport(std::function<wire::Reply(const wire::Request&)> service) {
  return std::make_unique<EmbeddedTransport>(std::move(service));
}

}  // namespace torimel
