#include "server/front/call_watch.h"

#include <boost/asio/error.hpp>

namespace torimel::server {

using boost::beast::error_code;

void CallWatch::offer(std::shared_ptr<Owner> owner, Workers& workers, std::chrono::milliseconds deadline,
                      double rank, std::function<void()> job) {
  const auto at = Stopwatch::now() + deadline;
  waiting_ = std::make_shared<WaitingCall>();
  workers.offer(at, waiting_, std::move(job), rank);
  deadline_.expires_at(at);
  deadline_.async_wait([owner, waiting = waiting_](error_code error) {
    if (!error && waiting->take()) owner->outOfTime();
  });
  watch(std::move(owner));
}

void CallWatch::watch(std::shared_ptr<Owner> owner) {
  watching_ = true;
  stream_.expires_never();
  stream_.async_read_some(
      buffer_.prepare(kReadBlock),
      [this, owner = std::move(owner)](error_code error, std::size_t size) { watched(owner, error, size); });
}

void CallWatch::watched(const std::shared_ptr<Owner>& owner, error_code error, std::size_t size) {
  watching_ = false;
  buffer_.commit(size);
  if (error == boost::asio::error::eof) {
    // The client has only closed its side, and may still read the reply, which is then its last.
    peerClosed_ = true;
  } else if (error && error != boost::asio::error::operation_aborted) {
    // The client has gone, so its call is carried out only if it has already started.
    gone_ = true;
    if (waiting_->take()) {
      deadline_.cancel();
      owner->abandon();
    }
    return;
  }
  if (next_) return std::exchange(next_, nullptr)();
  if (!peerClosed_ && buffer_.size() < kMostSentAhead) watch(owner);
}

bool CallWatch::resume(std::function<void()> next) {
  deadline_.cancel();
  if (gone_) return false;
  if (!watching_) {
    next();
  } else {
    next_ = std::move(next);
    stream_.cancel();
  }
  return true;
}

}  // namespace torimel::server
