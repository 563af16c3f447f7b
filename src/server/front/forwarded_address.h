// Which address a call comes from, as the front takes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torimel::server {

// The connection's own address, or, behind a trusted proxy, the last that the proxy names. The proxy adds the
// address that it was reached from at the end of the list, which may be a header of its own after any that
// the client sent. Where it names none, the client is the proxy itself. `forwardedFor` holds the values of
// the X-Forwarded-For headers in the order that they came.
std::string clientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                          bool trustProxy);

}  // namespace torimel::server
