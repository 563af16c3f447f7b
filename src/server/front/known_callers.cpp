#include "server/front/known_callers.h"

#include <algorithm>

namespace torimel::server {

std::optional<std::string> KnownCallers::accountOf(const std::string& token) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  const auto found = known_.find(token);
  if (found == known_.end() || now - found->second.checked >= kRemembered) return std::nullopt;
  return found->second.account;
}

void KnownCallers::remember(const std::string& token, const std::string& account) {
  const auto now = now_();
  const std::lock_guard lock(mutex_);
  known_[token] = {account, now};
  // Tokens long unseen are forgotten, as often as their number doubles.
  if (known_.size() < pruneAt_) return;
  std::erase_if(known_, [&](const auto& entry) { return now - entry.second.checked >= kRemembered; });
  pruneAt_ = std::max(kLeastPruned, 2 * known_.size());
}

void KnownCallers::forget(const std::string& token) {
  const std::lock_guard lock(mutex_);
  known_.erase(token);
}

std::size_t KnownCallers::remembered() {
  const std::lock_guard lock(mutex_);
  return known_.size();
}

}  // namespace torimel::server
