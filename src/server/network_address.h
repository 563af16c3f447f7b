// What the service counts as one client's network address.
#pragma once

#include <string>
#include <string_view>

namespace torimel::server {

// The part of an address that one client holds: all of an IPv4 address, and the first half of an IPv6 one,
// since a provider gives each line that much. Anything else counts as it stands.
std::string holderOf(std::string_view address);

}  // namespace torimel::server
