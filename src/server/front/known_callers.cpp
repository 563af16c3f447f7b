/*
 * Keeps each token's account for 60 s after it was last remembered, which a lookup does not
 * extend, with one mutex guarding the map.
 */
#include "server/front/known_callers.h"

namespace torimel::server {

std::optional<std::string> KnownCallers::accountOf(const std::string& token) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  const auto found = known_.entries.find(token);
  if (found == known_.entries.end() || now - found->second.checked >= kRemembered) return std::nullopt;
  return found->second.account;
}

void KnownCallers::remember(const std::string& token, const std::string& account) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  known_.entries[token] = {account, now};
  // Sweeps only once the map has reached a threshold, at first 1024 entries, so accountOf checks
  // the age itself.
  known_.forgetLapsed([&](const Known& known) { return now - known.checked >= kRemembered; });
}

void KnownCallers::forget(const std::string& token) {
  const std::lock_guard lock(mutex_);
  known_.entries.erase(token);
}

// Lapsed entries count too until they are swept.
std::size_t KnownCallers::remembered() {
  const std::lock_guard lock(mutex_);
  return known_.entries.size();
}

}  // namespace torimel::server
