/*
 * Turns a parsed header into a call, and settles from the header alone whether to refuse it. The
 * checks run from method to page, path, declared size and token, and the first to fail gives the
 * refusal. A token is only tested for presence here; whose it is remains for the caller to find
 * out.
 */
#include "server/front/call_head.h"

#include <vector>

#include "server/front/forwarded_address.h"

namespace torimel::server {

namespace http = boost::beast::http;

CallHead readCallHead(const http::request_parser<http::string_body>& parser, const std::string& peer,
                      bool trustProxy) {
  const auto& header = parser.get();
  CallHead head;
  if (header.method() != http::verb::get && header.method() != http::verb::post) {
    head.refusal = errorReply(405, "BadMethod", "pages take GET and calls take POST");
    return head;
  }
  constexpr std::string_view kBearer = "Bearer ";
  const std::string_view authorization = header[http::field::authorization];
  const std::string_view target = header.target();
  // The field may be repeated, so every occurrence is gathered, in order.
  std::vector<std::string_view> forwardedFor;
  for (auto [field, end] = header.equal_range("X-Forwarded-For"); field != end; ++field) {
    forwardedFor.push_back(field->value());
  }
  // The query is cut off, so "/a?b=1" gives "/a"; without a "?", find() returns npos and the whole
  // target is kept.
  head.call = {
      .method = header.method() == http::verb::get ? wire::Method::Get : wire::Method::Post,
      .path = std::string(target.substr(0, target.find('?'))),
      .token = std::string(authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : ""),
      .body = {},
      .address = clientAddress(peer, forwardedFor, trustProxy)};
  head.keepAlive = header.keep_alive();
  head.work = Service::workOf(head.call);
  if (head.work == Service::Work::Page) {
    // With only the header read, the parser is done just when no body follows.
    if (!parser.is_done()) head.refusal = errorReply(413, "TooLarge", "a page takes no body");
    return head;
  }
  const auto needs = Service::needsOf(head.call.path);
  if (!needs) {
    head.refusal = errorReply(404, "NotFound", "path not found");
    return head;
  }
  head.bodyBytes = needs->bodyBytes;
  head.signedIn = needs->signedIn;
  // A chunked body declares no length and passes here, so bodyBytes must still bound it as it is
  // read.
  const auto declared = parser.content_length();
  if (declared && *declared > needs->bodyBytes) {
    head.refusal = errorReply(413, "TooLarge", "the request is too large");
  } else if (head.signedIn && head.call.token.empty()) {
    head.refusal = errorReply(401, "BadUnauthorizedException", "the access token is unknown or has expired");
  }
  return head;
}

}  // namespace torimel::server
