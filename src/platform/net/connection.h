// The game's line to its service, which all clients share. It owns the transport and outlives every request
// that it started.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/backend_result.h"
#include "platform/net/transport.h"

namespace torimel {

class Connection;

// A request that runs beside the frames. Destroying it abandons the request.
class PendingReply final {
 public:
  // Never waits; true once the request has ended, well or badly.
  bool poll();

  // These hold once poll() has returned true. A network error and an HTTP error are alike not ok.
  bool ok() const { return reply_.status == 200; }
  const wire::Reply& reply() const { return reply_; }
  BackendResult result() const { return BackendResult::from(reply_); }

 private:
  friend class Connection;
  PendingReply(Connection* observer, std::unique_ptr<Exchange> exchange)
      : observer_(observer), exchange_(std::move(exchange)) {}

  Connection* observer_;  // Null when the outcome says nothing about the server.
  std::unique_ptr<Exchange> exchange_;
  wire::Reply reply_;
  std::string page_;  // The path, for a page.
};

class Connection final {
 public:
  // Seconds of game time, which never run backwards. All pacing follows this clock.
  using GameClock = std::function<double()>;

  static constexpr std::chrono::seconds kCallTimeout{2};
  static constexpr std::chrono::seconds kPageTimeout{10};
  static constexpr double kFailFastSeconds = 5;

  Connection(std::unique_ptr<Transport> transport, GameClock clock);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Blocks for kCallTimeout at most, which all the calls made at the same moment of game time share: once it
  // has passed, the frame's later calls fail at once as unanswered, with a reason that begins with
  // wire::kTooSlow. For kFailFastSeconds after any request has gone unanswered it fails at once instead,
  // unless a started request gets through meanwhile; a request that had only the rest of the frame's limit
  // and ran out of it does not count.
  wire::Reply send(const wire::Request& request);

  PendingReply start(const wire::Request& request, std::chrono::milliseconds timeout);

  // Makes start() wait so long for the reply. Frames that outrun the real clock need it, or many game
  // seconds would pass before even a nearby server had answered.
  void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

  // Starts a GET of wire::kClockPage or wire::kStatusPage. In a timed routine:
  //   auto page = connection.getPage(wire::kStatusPage);
  //   while (!page.poll()) co_await nextFrame();
  //   if (page.ok()) read(page.reply().body);
  PendingReply getPage(std::string_view path);

  // While the network is off, every new request fails at once; they work again as soon as it is on.
  void setNetworkOn(bool on) { networkOn_ = on; }
  // Whether a request would be sent now, rather than fail at once.
  bool isUp() const { return networkOn_ && now() >= failFastUntil_; }
  // Whether the last blocking request went unanswered because the server was too slow for the limit.
  bool lastTooSlow() const { return lastTooSlow_; }
  // Whether it did so with only what the frame's earlier calls had left of the limit, so that it may well
  // be answered in a later frame.
  bool lastCutShort() const { return lastCutShort_; }

  // Lets `spoil` change the reply to each blocking request and each page, as a bad line or a faulty (or
  // older) server might.
  using Interference = std::function<void(const wire::Request&, wire::Reply&)>;
  void interfere(Interference spoil) { spoil_ = std::move(spoil); }

  double now() const { return clock_(); }

 private:
  friend class PendingReply;
  void observe(const wire::Reply& reply);
  std::chrono::milliseconds timeLeftInFrame();

  std::unique_ptr<Transport> transport_;
  GameClock clock_;
  Interference spoil_;
  std::chrono::milliseconds patience_{0};
  bool networkOn_ = true;
  double failFastUntil_ = 0;
  std::string silence_;  // Why the last request that went unanswered did.
  bool lastTooSlow_ = false, lastCutShort_ = false;
  double frameStarted_ = 0;
  std::optional<std::chrono::steady_clock::time_point> frameEnds_;
};

}  // namespace torimel
