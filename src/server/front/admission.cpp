/*
 * One mutex guards a count of open connections, a list of those that may be closed, the calls in
 * hand per caller and a fading score of wrong passwords per address. A connection that admit() let
 * in is counted until leave(), and can be closed for a newcomer only between startWaiting() and
 * stopWaiting(). A call that take() accepted must be given back once with the same caller, since
 * both derive their keys from it.
 */
#include "server/front/admission.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "server/network_address.h"

namespace torimel::server {
namespace {

// The key's prefix keeps accounts, addresses and password checks apart in the one map.
struct Limit {
  std::string key;
  int most;
};

// The counts that a call takes a share of: its account's, its address's, and for a password check, its
// address's share of the checks. An address counts as all that its client holds, as it does for new accounts.
std::vector<Limit> limitsOf(const Caller& caller) {
  std::vector<Limit> limits;
  if (!caller.token.empty()) limits.push_back({"account " + caller.token, Admission::kCallsPerAccount});
  const std::string holder = holderOf(caller.address);
  if (!holder.empty()) limits.push_back({"address " + holder, Admission::kCallsPerAddress});
  if (caller.checksPassword) {
    limits.push_back({"password checks " + holder, Admission::kPasswordChecksPerAddress});
  }
  return limits;
}

}  // namespace

bool Admission::admit() {
  // Declared before the lock so that it is destroyed after it: letting go of a last owner under
  // the mutex would deadlock.
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  if (connections_ >= maxConnections_) {
    if (!closeLongestWaiting(asked)) {
      refused_.note(fmt::format("all {} connections have a call in hand", connections_));
      return false;
    }
    full_.note(fmt::format("{} are open, so the one that had waited longest for a request was closed",
                           connections_));
  }
  // A connection just closed still counts until its own leave(), so the count may pass the cap for
  // a while.
  ++connections_;
  return true;
}

void Admission::closeLongestWaiting() {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  closeLongestWaiting(asked);
}

bool Admission::closeLongestWaiting(std::vector<std::shared_ptr<Closable>>& asked) {
  // A connection that cannot be locked is being destroyed, and takes itself out of the list.
  for (auto entry = waiting_.begin(); entry != waiting_.end();) {
    std::shared_ptr<Closable> longest = entry->lock();
    if (!longest) {
      ++entry;
      continue;
    }
    // Taken off the list even if it proves busy, and its place cleared, so that a later
    // stopWaiting() does not erase a dead iterator.
    entry = waiting_.erase(entry);
    longest->place_.reset();
    asked.push_back(longest);
    if (longest->closeUnlessBusy()) return true;
  }
  return false;
}

void Admission::leave() {
  const std::lock_guard lock(mutex_);
  --connections_;
}

void Admission::startWaiting(const std::shared_ptr<Closable>& connection) {
  const std::lock_guard lock(mutex_);
  // A connection already listed keeps its place, and with it its turn.
  if (!connection->place_) connection->place_ = waiting_.insert(waiting_.end(), connection);
}

void Admission::stopWaiting(Closable& connection) {
  const std::lock_guard lock(mutex_);
  if (connection.place_) waiting_.erase(*std::exchange(connection.place_, std::nullopt));
}

bool Admission::take(const Caller& caller) {
  const auto limits = limitsOf(caller);
  const std::lock_guard lock(mutex_);
  // All limits are checked before any is raised, so a refused call leaves nothing to give back.
  for (const Limit& limit : limits) {
    if (const auto count = inHand_.find(limit.key); count != inHand_.end() && count->second >= limit.most) {
      return false;
    }
  }
  for (const Limit& limit : limits) ++inHand_[limit.key];
  return true;
}

void Admission::give(const Caller& caller) {
  const auto limits = limitsOf(caller);
  const std::lock_guard lock(mutex_);
  for (const Limit& limit : limits) {
    // Dropping a count at zero keeps the map to callers with calls in hand.
    if (const auto count = inHand_.find(limit.key); --count->second == 0) inHand_.erase(count);
  }
}

double Admission::lately(const Recent& recent, std::chrono::steady_clock::time_point now) {
  const std::chrono::duration<double, std::ratio<60>> minutes = now - recent.at;
  // Halves each minute: a count of 4 noted two minutes ago is now 1.
  return recent.count * std::exp2(-minutes.count());
}

double Admission::wrongPasswords(const Caller& caller) {
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard lock(mutex_);
  const auto found = wrongPasswords_.find(holderOf(caller.address));
  return found == wrongPasswords_.end() ? 0 : lately(found->second, now);
}

void Admission::noteWrongPassword(const Caller& caller) {
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard lock(mutex_);
  Recent& recent = wrongPasswords_[holderOf(caller.address)];
  recent = {lately(recent, now) + 1, now};
  // Addresses that have long sent none are forgotten, as often as their number doubles.
  if (wrongPasswords_.size() < pruneAt_) return;
  // A single wrong password falls to 0.25 after two minutes, and goes after that.
  std::erase_if(wrongPasswords_, [&](const auto& entry) { return lately(entry.second, now) < 0.25; });
  // If 1500 remain, the next pruning waits for 3000; if 300 do, for 1024.
  pruneAt_ = std::max(kLeastPruned, 2 * wrongPasswords_.size());
}

}  // namespace torimel::server
