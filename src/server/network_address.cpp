/*
 * Parses an address as IPv6, reduces it to its holder's part and prints that; text that does not
 * parse comes back unchanged.
 */
#include "server/network_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace torimel::server {

std::string holderOf(std::string_view address) {
  const std::string text(address);
  in6_addr bytes{};
  if (inet_pton(AF_INET6, text.c_str(), &bytes) != 1) return text;
  std::array<char, INET6_ADDRSTRLEN> held;
  if (IN6_IS_ADDR_V4MAPPED(&bytes)) {
    inet_ntop(AF_INET, &bytes.s6_addr[12], held.data(), held.size());
  } else {
    // Clears bytes 8 to 15, so addresses sharing the first 64 bits give equal text.
    std::fill(std::begin(bytes.s6_addr) + 8, std::end(bytes.s6_addr), 0);
    inet_ntop(AF_INET6, &bytes, held.data(), held.size());
  }
  return held.data();
}

}  // namespace torimel::server
