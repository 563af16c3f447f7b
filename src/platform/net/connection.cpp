#include "platform/net/connection.h"

#include <thread>

namespace torimel {
namespace {

wire::Reply networkOff() { return {wire::kNotSent, "the network is off"}; }

}  // namespace

bool PendingReply::poll() {
  if (!exchange_) return true;
  auto reply = exchange_->poll();
  if (!reply) return false;
  exchange_.reset();
  reply_ = std::move(*reply);
  if (observer_ && observer_->spoil_ && !page_.empty())
    observer_->spoil_({.method = wire::Method::Get, .path = page_}, reply_);
  if (observer_) observer_->observe(reply_);
  return true;
}

Connection::Connection(std::unique_ptr<Transport> transport, GameClock clock)
    : transport_(std::move(transport)), clock_(std::move(clock)) {}

wire::Reply Connection::send(const wire::Request& request) {
  if (!networkOn_) return networkOff();
  if (now() < failFastUntil_) return {wire::kNotSent, "the server did not answer a moment ago"};
  wire::Reply reply = transport_->send(request, kCallTimeout);
  if (spoil_) spoil_(request, reply);
  observe(reply);
  return reply;
}

PendingReply Connection::start(const wire::Request& request, std::chrono::milliseconds timeout) {
  if (!networkOn_) return {nullptr, finishedExchange(networkOff())};
  PendingReply pending{this, transport_->start(request, timeout)};
  if (request.method == wire::Method::Get) pending.page_ = request.path;
  const auto until = std::chrono::steady_clock::now() + patience_;
  while (std::chrono::steady_clock::now() < until && !pending.poll())
    std::this_thread::sleep_for(std::chrono::microseconds{100});
  return pending;
}

PendingReply Connection::getPage(std::string_view path) {
  return start({.method = wire::Method::Get, .path = std::string(path)}, kPageTimeout);
}

void Connection::observe(const wire::Reply& reply) {
  const bool unanswered = reply.status == wire::kNoAnswer || reply.status == wire::kNotSent;
  failFastUntil_ = unanswered ? now() + kFailFastSeconds : 0;
}

}  // namespace torimel
