/*
 * Cuts the last comma-separated entry out of the last header value, or falls back to the peer.
 */
#include "server/front/forwarded_address.h"

namespace torimel::server {

std::string clientAddress(const std::string& peer, const std::vector<std::string_view>& forwardedFor,
                          bool trustProxy) {
  if (!trustProxy || forwardedFor.empty()) return peer;
  std::string_view last = forwardedFor.back();
  // Without a comma, npos + 1 wraps to 0, which keeps the whole value.
  last = last.substr(last.rfind(',') + 1);
  while (last.starts_with(' ') || last.starts_with('\t')) last.remove_prefix(1);
  while (last.ends_with(' ') || last.ends_with('\t')) last.remove_suffix(1);
  return last.empty() ? peer : std::string(last);
}

}  // namespace torimel::server
