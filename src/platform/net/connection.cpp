#include "platform/net/connection.h"

#include <fmt/core.h>

#include <algorithm>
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
  lastTooSlow_ = lastCutShort_ = false;
  if (!networkOn_) return networkOff();
  // The reason stays that of the request that went unanswered, so that the player is told what it was.
  if (now() < failFastUntil_) {
    lastTooSlow_ = silence_.starts_with(wire::kTooSlow);
    return {wire::kNotSent, silence_};
  }
  const std::chrono::milliseconds left = timeLeftInFrame();
  wire::Reply reply =
      left.count() > 0 ? transport_->send(request, left)
                       : wire::Reply{wire::kNotSent, fmt::format("{}: the calls of this frame had their time",
                                                                 wire::kTooSlow)};
  if (spoil_) spoil_(request, reply);
  lastTooSlow_ = reply.body.starts_with(wire::kTooSlow) &&
                 (reply.status == wire::kNoAnswer || reply.status == wire::kNotSent);
  // A call that had only what the frame's earlier calls left of the limit says nothing of a server that
  // answers within the limit, so the calls of the next frame are made as ever.
  lastCutShort_ = lastTooSlow_ && left < kCallTimeout;
  if (!lastCutShort_) observe(reply);
  return reply;
}

// The calls of one step of game time share one limit, so that a slow server holds a frame no longer than one
// call may, however many calls the frame makes.
std::chrono::milliseconds Connection::timeLeftInFrame() {
  const auto clock = std::chrono::steady_clock::now();
  if (now() != frameStarted_ || !frameEnds_) {
    frameStarted_ = now();
    frameEnds_ = clock + kCallTimeout;
  }
  return std::max(std::chrono::milliseconds{0},
                  std::chrono::duration_cast<std::chrono::milliseconds>(*frameEnds_ - clock));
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
  if (unanswered) silence_ = reply.body;
}

}  // namespace torimel
