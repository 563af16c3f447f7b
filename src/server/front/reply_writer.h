// The writing of a connection's replies, each from its being ready to its last byte taken, and after a last
// reply the discard of what the client still sends while it reads it. A reply that the client takes nothing
// of for 1 s is told to the connection, which may then be closed to make room, and one that it takes nothing
// of for 10 s closes it. The writer lasts as long as its connection, whose state stays the connection's own:
// the writer only tells it of a stall and of progress, and the connection says whether the reply goes on.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <memory>
#include <optional>

#include "server/front/connection_stream.h"
#include "wire/messages.h"

namespace torimel::server {

class ReplyWriter final {
 public:
  // What the writer tells its connection, which each of its steps keeps alive.
  class Owner {
   public:
    // The reply has made no progress for a while.
    virtual void stalled() = 0;
    // After each write: whether the reply goes on, which it does not if the connection was closed meanwhile.
    virtual bool progressed() = 0;
    virtual void written(boost::beast::error_code error) = 0;

   protected:
    ~Owner() = default;
  };

  // Requests that a client sends ahead of their replies are answered so many in a row at most; the connection
  // closes after the last of them.
  static constexpr int kMostPipelined = 16;

  ReplyWriter(Stream& stream, boost::beast::flat_buffer& buffer) : stream_(stream), buffer_(buffer) {}

  // Counts the requests in a row that had arrived before the reply to the one before, as each begins.
  void requestBegins(bool sentAhead) { pipelined_ = sentAhead ? pipelined_ + 1 : 0; }

  // Writes the reply, which keeps the connection open if asked and unless too many requests were sent ahead.
  void write(std::shared_ptr<Owner> owner, wire::Reply reply, bool keepAlive);

  bool keepsAlive() const { return response_.keep_alive(); }

  // Reads and throws away what the client still sends after its last reply, for 2 s and 64 KB at most, since
  // closing with input unread would reset the connection before the client had read that reply.
  void discardAfterLast(std::shared_ptr<void> keep);

 private:
  void writeSome(std::shared_ptr<Owner> owner);
  void wroteSome(const std::shared_ptr<Owner>& owner, boost::beast::error_code error);
  void discard(std::shared_ptr<void> keep, boost::beast::error_code error, std::size_t size);

  Stream& stream_;
  boost::beast::flat_buffer& buffer_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>> serializer_;
  boost::asio::steady_timer stall_{stream_.get_executor()};
  int writeAttempts_ = 0;
  int pipelined_ = 0;
  std::size_t discarded_ = 0;
};

}  // namespace torimel::server
