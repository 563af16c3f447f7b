// What the front makes of a request's header before it reads any of the body: the call as far as the header
// tells it, what the call needs, or the refusal that it gets at once.
#pragma once

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>

#include "server/service.h"

namespace torimel::server {

struct CallHead {
  wire::Request call;  // All but the body.
  bool keepAlive = false;
  Service::Work work = Service::Work::Storage;
  std::size_t bodyBytes = 0;  // The most that the body may hold.
  bool signedIn = false;      // Whether the caller must be known by its access token before the body is read.
  // Given at once, after which the connection closes, its body unread.
  std::optional<wire::Reply> refusal;
};

// `parser` has read the header, and `peer` is the connection's address, which a trusted proxy replaces with
// its client's.
CallHead readCallHead(const boost::beast::http::request_parser<boost::beast::http::string_body>& parser,
                      const std::string& peer, bool trustProxy);

}  // namespace torimel::server
