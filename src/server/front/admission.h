// Which connections and calls the HTTP front takes on: the cap on open connections and which of them may be
// closed to honour it, and the calls that one account or one address may have in hand.
#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/log.h"

namespace torimel::server {

// A connection that may be closed while it waits for a request, or is still reading one.
class Closable {
 public:
  virtual ~Closable() = default;

  // Closes the connection and returns true, unless its request was read meanwhile. Decides at once, and
  // may be called from any thread.
  virtual bool closeUnlessBusy() = 0;

 private:
  friend class Admission;
  std::optional<std::list<std::weak_ptr<Closable>>::iterator> place_;  // Under the admission's mutex.
};

// Who a call comes from, as far as the front can tell without the database.
struct Caller {
  std::string address;
  std::string token;  // The access token, which stands for the account; empty for a sign-in.
  bool checksPassword = false;
};

class Admission final {
 public:
  // So many calls in hand, counted from when the request was read to when its reply was written.
  static constexpr int kCallsPerAccount = 4;
  static constexpr int kCallsPerAddress = 16;          // Players behind one router share an address.
  static constexpr int kPasswordChecksPerAddress = 1;  // So that one address holds one of the two threads.

  explicit Admission(std::size_t maxConnections) : maxConnections_(maxConnections) {}

  // Counts a new connection in, if there is room or one that waits for a request can be closed to make it.
  bool admit();
  void leave();

  // Closes the connection that has waited longest for a request, if any, as when the files run out.
  void closeLongestWaiting();

  // A connection that waits for a request, or reads one, may be closed; those that have waited longest go
  // first.
  void startWaiting(const std::shared_ptr<Closable>& connection);
  void stopWaiting(Closable& connection);

  // Counts the call in, unless its caller already has as many in hand as allowed.
  bool take(const Caller& caller);
  void give(const Caller& caller);

  // How many wrong passwords the caller's address has sent lately, each counting half as much a minute later,
  // so that the checks of an address that sends few go ahead of those of addresses that flood.
  double wrongPasswords(const Caller& caller);
  void noteWrongPassword(const Caller& caller);

 private:
  // Under the mutex. Fills `asked` with the connections it asked, which the caller lets go of after the
  // mutex, since a last owner takes it.
  bool closeLongestWaiting(std::vector<std::shared_ptr<Closable>>& asked);

  std::size_t maxConnections_;
  std::mutex mutex_;
  std::size_t connections_ = 0;
  std::list<std::weak_ptr<Closable>> waiting_;
  std::unordered_map<std::string, int> inHand_;

  struct Recent {
    double count = 0;
    std::chrono::steady_clock::time_point at;  // When the count was last brought up to date.
  };
  static double lately(const Recent& recent, std::chrono::steady_clock::time_point now);
  std::unordered_map<std::string, Recent> wrongPasswords_;
  std::size_t pruneAt_ = kLeastPruned;
  static constexpr std::size_t kLeastPruned = 1024;
  OccasionalLog full_{"The connections are at their cap"};
  OccasionalLog refused_{"A new connection was refused"};
};

}  // namespace torimel::server
