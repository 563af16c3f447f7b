// How the open connections, and the bodies that they are reading, are shared among the addresses that hold
// them. At the cap, a new connection takes the place of one of the address that holds the most, so that one
// address, or a few, cannot keep the others out; likewise a body that would pass the bound on the bodies in
// memory. Only a connection that can go without losing a call is closed: one that waits for a request or
// reads one, or one whose reply has made no progress for a while.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/log.h"

namespace torimel::server {

// A connection as the share sees it.
class Closable {
 public:
  virtual ~Closable() = default;

  // Closes the connection and returns true, unless it has become busy meanwhile. Decides at once, and may be
  // called from any thread.
  virtual bool closeUnlessBusy() = 0;

 private:
  friend class ConnectionShare;
  using Place = std::optional<std::list<std::weak_ptr<Closable>>::iterator>;

  // Under the share's mutex.
  std::string holder_;
  bool counted_ = false;
  Place place_;  // Among its holder's closable ones.
  // The body that it reads or holds, which is its call's address's, and so, behind a proxy, not the
  // connection's.
  std::string bodyHolder_;
  std::size_t bodyBytes_ = 0;
  Place bodyPlace_;
};

class ConnectionShare final {
 public:
  // What all the bodies being read may hold at once, and what those of one address may.
  static constexpr std::size_t kBodyBytes = 64 << 20;
  static constexpr std::size_t kBodyBytesPerAddress = 8 << 20;

  explicit ConnectionShare(std::size_t maxConnections, std::size_t bodyBytes = kBodyBytes,
                           std::size_t bodyBytesPerAddress = kBodyBytesPerAddress)
      : maxConnections_(maxConnections), bodyBytes_(bodyBytes), bodyBytesPerAddress_(bodyBytesPerAddress) {}

  // Counts the new connection in, if there is room or a connection can be closed to make it, as one that may
  // be closed itself until it takes up a request. `holder` is the part of its address that one client holds.
  bool admit(const std::shared_ptr<Closable>& connection, const std::string& holder);

  // Counts the connection out, unless it was counted out as it was closed to make room.
  void leave(Closable& connection);

  // Closes a connection that may be closed, as when the files run out.
  void closeOne();

  // A connection that waits for a request, reads one, or whose reply has stalled may be closed. Of an
  // address's, the one that became so first goes first.
  void startClosable(const std::shared_ptr<Closable>& connection);
  void stopClosable(Closable& connection);

  // Holds room for a body of so many bytes that the connection is about to read for a call from `holder`,
  // unless that address already holds its share, or not even closing a connection that reads a body of an
  // address that holds more makes room. A connection holds one body at a time.
  bool reserveBody(const std::shared_ptr<Closable>& connection, const std::string& holder, std::size_t bytes);
  void releaseBody(Closable& connection);

  std::size_t connections();
  std::size_t bodyBytes();

 private:
  // What an address holds: connections, or bodies, and those that may be closed, oldest first.
  struct Holder {
    std::size_t held = 0;
    std::list<std::weak_ptr<Closable>> closable;
  };
  using Holders = std::unordered_map<std::string, Holder>;

  // Under the mutex. Each fills `asked` with the connections that it asked to close, which the caller lets go
  // of after the mutex, since a last owner counts itself out.
  bool makeRoom(Holders& holders, const std::string& holder, std::size_t amount, bool itself,
                std::vector<std::shared_ptr<Closable>>& asked);
  bool closeOldest(Holder& holder, std::vector<std::shared_ptr<Closable>>& asked);
  void countOut(Closable& connection);
  void letGoOfBody(Closable& connection);

  const std::size_t maxConnections_;
  const std::size_t bodyBytes_;
  const std::size_t bodyBytesPerAddress_;
  std::mutex mutex_;
  std::size_t connections_ = 0;
  std::size_t heldBodyBytes_ = 0;
  Holders holders_;  // Their connections, of which those closable that wait for or read a request.
  Holders bodies_;   // Their bodies, of which those closable that are still being read.
  OccasionalLog full_{"The connections are at their cap"};
  OccasionalLog refused_{"A new connection was refused"};
  OccasionalLog bodiesFull_{"The bodies being read are at their bound"};
};

}  // namespace torimel::server
