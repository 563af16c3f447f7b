#include "server/front/connection_share.h"

#include <fmt/core.h>

#include <unordered_set>
#include <utility>

namespace torimel::server {

bool ConnectionShare::admit(const std::shared_ptr<Closable>& connection, const std::string& holder) {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  if (connections_ >= maxConnections_) {
    if (!makeRoom(holders_, holder, 1, true, asked)) {
      refused_.note(fmt::format("none of the {} connections can be closed", connections_));
      return false;
    }
    full_.note(
        fmt::format("{} are open, so one of the address that holds the most was closed", connections_));
  }
  ++connections_;
  Holder& entry = holders_[holder];
  ++entry.held;
  connection->holder_ = holder;
  connection->counted_ = true;
  // It waits for its first request from now on, so it may go to make room before it has begun to read.
  connection->place_ = entry.closable.insert(entry.closable.end(), connection);
  return true;
}

void ConnectionShare::leave(Closable& connection) {
  const std::lock_guard lock(mutex_);
  countOut(connection);
}

void ConnectionShare::countOut(Closable& connection) {
  if (!std::exchange(connection.counted_, false)) return;
  letGoOfBody(connection);
  const auto found = holders_.find(connection.holder_);
  if (found == holders_.end()) return;
  Holder& holder = found->second;
  if (connection.place_) holder.closable.erase(*std::exchange(connection.place_, std::nullopt));
  --connections_;
  if (--holder.held == 0) holders_.erase(found);
}

void ConnectionShare::closeOne() {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  makeRoom(holders_, "", 0, true, asked);
}

void ConnectionShare::startClosable(const std::shared_ptr<Closable>& connection) {
  const std::lock_guard lock(mutex_);
  if (!connection->counted_ || connection->place_) return;
  auto& closable = holders_[connection->holder_].closable;
  connection->place_ = closable.insert(closable.end(), connection);
  if (connection->bodyBytes_ > 0 && !connection->bodyPlace_) {
    auto& reading = bodies_[connection->bodyHolder_].closable;
    connection->bodyPlace_ = reading.insert(reading.end(), connection);
  }
}

void ConnectionShare::stopClosable(Closable& connection) {
  const std::lock_guard lock(mutex_);
  if (!connection.place_) return;
  holders_[connection.holder_].closable.erase(*std::exchange(connection.place_, std::nullopt));
  // A body that is no longer being read can no longer be closed either.
  if (connection.bodyPlace_) {
    bodies_[connection.bodyHolder_].closable.erase(*std::exchange(connection.bodyPlace_, std::nullopt));
  }
}

bool ConnectionShare::reserveBody(const std::shared_ptr<Closable>& connection, const std::string& holder,
                                  std::size_t bytes) {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  letGoOfBody(*connection);
  if (!connection->counted_ ||
      (bodies_.contains(holder) ? bodies_[holder].held : 0) + bytes > bodyBytesPerAddress_) {
    return false;
  }
  // An address never gives way to itself here: that would only read one of its bodies in place of another.
  while (heldBodyBytes_ + bytes > bodyBytes_) {
    if (!makeRoom(bodies_, holder, bytes, false, asked)) {
      bodiesFull_.note(fmt::format("{} bytes are held, and none of them can be let go of", heldBodyBytes_));
      return false;
    }
  }
  Holder& entry = bodies_[holder];
  entry.held += bytes;
  heldBodyBytes_ += bytes;
  connection->bodyHolder_ = holder;
  connection->bodyBytes_ = bytes;
  // It may be closed to make room as long as it may be closed at all, while it reads the body.
  if (connection->place_) connection->bodyPlace_ = entry.closable.insert(entry.closable.end(), connection);
  return true;
}

void ConnectionShare::releaseBody(Closable& connection) {
  const std::lock_guard lock(mutex_);
  letGoOfBody(connection);
}

void ConnectionShare::letGoOfBody(Closable& connection) {
  if (connection.bodyBytes_ == 0 && !connection.bodyPlace_) return;
  const auto found = bodies_.find(connection.bodyHolder_);
  if (found == bodies_.end()) return;
  Holder& holder = found->second;
  if (connection.bodyPlace_) holder.closable.erase(*std::exchange(connection.bodyPlace_, std::nullopt));
  heldBodyBytes_ -= connection.bodyBytes_;
  holder.held -= std::exchange(connection.bodyBytes_, 0);
  if (holder.held == 0 && holder.closable.empty()) bodies_.erase(found);
}

std::size_t ConnectionShare::connections() {
  const std::lock_guard lock(mutex_);
  return connections_;
}

std::size_t ConnectionShare::bodyBytes() {
  const std::lock_guard lock(mutex_);
  return heldBodyBytes_;
}

bool ConnectionShare::makeRoom(Holders& holders, const std::string& holder, std::size_t amount, bool itself,
                               std::vector<std::shared_ptr<Closable>>& asked) {
  const auto own = holders.find(holder);
  const std::size_t wanted = (own == holders.end() ? 0 : own->second.held) + amount;
  // An address gives way to another only while it holds more than the other would with what it asks for, so
  // that two never take turns.
  std::unordered_set<const Holder*> tried;
  for (;;) {
    Holder* victim = nullptr;
    for (auto& [address, entry] : holders) {
      if (entry.closable.empty() || tried.contains(&entry)) continue;
      if (address == holder ? !itself : entry.held <= wanted) continue;
      if (!victim || entry.held > victim->held) victim = &entry;
    }
    if (!victim) return false;
    if (closeOldest(*victim, asked)) return true;
    tried.insert(victim);
  }
}

bool ConnectionShare::closeOldest(Holder& holder, std::vector<std::shared_ptr<Closable>>& asked) {
  // A connection that cannot be locked is being destroyed, and counts itself out.
  for (auto entry = holder.closable.begin(); entry != holder.closable.end();) {
    std::shared_ptr<Closable> oldest = entry->lock();
    if (!oldest) {
      ++entry;
      continue;
    }
    asked.push_back(oldest);
    if (oldest->closeUnlessBusy()) {
      // It no longer counts, so that the count never passes the cap while it closes.
      countOut(*oldest);
      return true;
    }
    // It has become busy, and takes itself out of the lists as it does.
    ++entry;
  }
  return false;
}

}  // namespace torimel::server
