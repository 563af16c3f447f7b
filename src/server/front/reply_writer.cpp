#include "server/front/reply_writer.h"

namespace torimel::server {
namespace {

namespace http = boost::beast::http;
using boost::beast::error_code;
using namespace std::chrono_literals;

// A reply that makes no progress for the shorter time lets its connection be closed to make room, and for the
// longer one closes it.
constexpr auto kStalledReply = 1s;
constexpr auto kMostStalledReply = 10s;

// What is read, and thrown away, after a last reply, while the client reads it.
constexpr std::size_t kMostDiscarded = 64 * 1024;
constexpr auto kDiscardTime = 2s;

}  // namespace

void ReplyWriter::write(std::shared_ptr<Owner> owner, wire::Reply reply, bool keepAlive) {
  response_ = {};
  response_.result(static_cast<unsigned>(reply.status));
  response_.set(http::field::content_type, reply.body.starts_with('{') ? "application/json" : "text/html");
  response_.set(http::field::cache_control, "no-store");
  response_.keep_alive(keepAlive && pipelined_ < kMostPipelined);
  response_.body() = std::move(reply.body);
  response_.prepare_payload();
  serializer_.emplace(response_);
  writeSome(std::move(owner));
}

// Writes what the client takes, and tells the connection if it takes nothing for a while.
void ReplyWriter::writeSome(std::shared_ptr<Owner> owner) {
  stream_.expires_after(kMostStalledReply);
  stall_.expires_after(kStalledReply);
  stall_.async_wait([this, owner, attempt = ++writeAttempts_](error_code error) {
    if (!error && attempt == writeAttempts_) owner->stalled();
  });
  http::async_write_some(stream_, *serializer_,
                         [this, owner](error_code error, std::size_t) { wroteSome(owner, error); });
}

void ReplyWriter::wroteSome(const std::shared_ptr<Owner>& owner, error_code error) {
  stall_.cancel();
  ++writeAttempts_;
  if (!owner->progressed()) return;
  if (!error && !serializer_->is_done()) return writeSome(owner);
  owner->written(error);
}

void ReplyWriter::discardAfterLast(std::shared_ptr<void> keep) {
  stream_.expires_after(kDiscardTime);
  discard(std::move(keep), {}, 0);
}

// A client that sends much more than a little after its last reply is not worth the reading.
void ReplyWriter::discard(std::shared_ptr<void> keep, error_code error, std::size_t size) {
  discarded_ += size;
  if (error || discarded_ > kMostDiscarded) return;
  stream_.async_read_some(buffer_.prepare(kReadBlock),
                          [this, keep = std::move(keep)](error_code error, std::size_t size) mutable {
                            discard(std::move(keep), error, size);
                          });
}

}  // namespace torimel::server
