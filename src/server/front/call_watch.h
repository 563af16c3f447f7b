// The watch over a call that a connection has handed to the workers, from the hand-over to the moment that
// its result, or its refusal at the deadline, goes on: the deadline, at which a call that has not started is
// answered 503, and whether the client hangs up meanwhile, in which case a call that has not started never
// does. The job, the deadline and the hang-up compete for the call (`WaitingCall::take`), so that a call
// either never starts or is answered with its result. What the client sends meanwhile is kept for the next
// request, and an end of stream is no hang-up but makes the reply the last, for the rest of the connection's
// life.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <chrono>
#include <functional>
#include <memory>

#include "server/front/connection_stream.h"
#include "server/front/workers.h"

namespace torimel::server {

class CallWatch final {
 public:
  // What the watch tells its connection, which each of its steps keeps alive.
  class Owner {
   public:
    // The deadline has come before the call started, so the call never will.
    virtual void outOfTime() = 0;
    // The client has gone before the call started, so the call never will, and nothing is to be answered.
    virtual void abandon() = 0;

   protected:
    ~Owner() = default;
  };

  CallWatch(Stream& stream, boost::beast::flat_buffer& buffer) : stream_(stream), buffer_(buffer) {}

  // Offers the job to the workers, by the deadline from now, and watches the call until it is resumed.
  void offer(std::shared_ptr<Owner> owner, Workers& workers, std::chrono::milliseconds deadline, double rank,
             std::function<void()> job);

  // Goes on with what follows the call, on the connection's strand, once the watch has ended; false if the
  // client has gone, when nothing follows.
  bool resume(std::function<void()> next);

  // The client has closed its side, so the request in hand is its last.
  bool peerClosed() const { return peerClosed_; }

 private:
  void watch(std::shared_ptr<Owner> owner);
  void watched(const std::shared_ptr<Owner>& owner, boost::beast::error_code error, std::size_t size);

  // Past this much sent ahead while a call is in hand, the watch stops reading until the next request.
  static constexpr std::size_t kMostSentAhead = 64 * 1024;

  Stream& stream_;
  boost::beast::flat_buffer& buffer_;
  std::shared_ptr<WaitingCall> waiting_;
  boost::asio::steady_timer deadline_{stream_.get_executor()};
  bool watching_ = false;
  bool gone_ = false;
  bool peerClosed_ = false;
  std::function<void()> next_;  // Kept while the watch ends.
};

}  // namespace torimel::server
