// The calls that one account or one address may have in hand at once, counted from when their caller is known
// to when their replies are ready, so that no caller can hold all of the workers.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace torimel::server {

// Who a call comes from, as far as the front can tell.
struct Caller {
  std::string address;
  std::string account;  // The account's id, once its access token has been checked; empty for a sign-in.
  bool checksPassword = false;
};

class CallsInHand final {
 public:
  static constexpr int kPerAccount = 4;
  static constexpr int kPerAddress = 16;               // Players behind one router share an address.
  static constexpr int kPasswordChecksPerAddress = 1;  // So that one address holds one of the two threads.

  // Counts the call in, unless its caller already has as many in hand as allowed.
  bool take(const Caller& caller);
  void give(const Caller& caller);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, int> inHand_;
};

}  // namespace torimel::server
