#include "server/front/calls_in_hand.h"

#include <vector>

#include "server/network_address.h"

namespace torimel::server {
namespace {

struct Limit {
  std::string key;
  int most;
};

// The counts that a call takes a share of: its account's, its address's, and for a password check, its
// address's share of the checks. An address counts as all that its client holds, as it does for new accounts.
std::vector<Limit> limitsOf(const Caller& caller) {
  std::vector<Limit> limits;
  if (!caller.account.empty()) limits.push_back({"account " + caller.account, CallsInHand::kPerAccount});
  const std::string holder = holderOf(caller.address);
  if (!holder.empty()) limits.push_back({"address " + holder, CallsInHand::kPerAddress});
  if (caller.checksPassword) {
    limits.push_back({"password checks " + holder, CallsInHand::kPasswordChecksPerAddress});
  }
  return limits;
}

}  // namespace

bool CallsInHand::take(const Caller& caller) {
  const auto limits = limitsOf(caller);
  const std::lock_guard lock(mutex_);
  for (const Limit& limit : limits) {
    if (const auto count = inHand_.find(limit.key); count != inHand_.end() && count->second >= limit.most) {
      return false;
    }
  }
  for (const Limit& limit : limits) ++inHand_[limit.key];
  return true;
}

void CallsInHand::give(const Caller& caller) {
  const auto limits = limitsOf(caller);
  const std::lock_guard lock(mutex_);
  for (const Limit& limit : limits) {
    const auto count = inHand_.find(limit.key);
    if (count != inHand_.end() && --count->second <= 0) inHand_.erase(count);
  }
}

}  // namespace torimel::server
