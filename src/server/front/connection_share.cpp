#include "server/front/connection_share.h"

#include <fmt/core.h>

#include <unordered_set>
#include <utility>

namespace torimel::server {

bool ConnectionShare::admit(Closable& connection, const std::string& holder) {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  if (connections_ >= maxConnections_) {
    if (!makeRoom(holder, 1, false, asked)) {
      refused_.note(fmt::format("none of the {} connections can be closed", connections_));
      return false;
    }
    full_.note(
        fmt::format("{} are open, so one of the address that holds the most was closed", connections_));
  }
  ++connections_;
  ++holders_[holder].connections;
  connection.holder_ = holder;
  connection.counted_ = true;
  return true;
}

void ConnectionShare::leave(Closable& connection) {
  const std::lock_guard lock(mutex_);
  countOut(connection);
}

void ConnectionShare::countOut(Closable& connection) {
  if (!std::exchange(connection.counted_, false)) return;
  const auto found = holders_.find(connection.holder_);
  if (found == holders_.end()) return;
  Holder& holder = found->second;
  if (connection.place_) holder.closable.erase(*std::exchange(connection.place_, std::nullopt));
  heldBodyBytes_ -= connection.bodyBytes_;
  holder.bodyBytes -= std::exchange(connection.bodyBytes_, 0);
  --connections_;
  if (--holder.connections == 0) holders_.erase(found);
}

void ConnectionShare::closeOne() {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  makeRoom("", 0, false, asked);
}

void ConnectionShare::startClosable(const std::shared_ptr<Closable>& connection) {
  const std::lock_guard lock(mutex_);
  if (!connection->counted_ || connection->place_) return;
  auto& closable = holders_[connection->holder_].closable;
  connection->place_ = closable.insert(closable.end(), connection);
}

void ConnectionShare::stopClosable(Closable& connection) {
  const std::lock_guard lock(mutex_);
  if (!connection.place_) return;
  holders_[connection.holder_].closable.erase(*std::exchange(connection.place_, std::nullopt));
}

bool ConnectionShare::reserveBody(Closable& connection, std::size_t bytes) {
  std::vector<std::shared_ptr<Closable>> asked;
  const std::lock_guard lock(mutex_);
  if (!connection.counted_) return false;
  heldBodyBytes_ -= connection.bodyBytes_;
  holders_[connection.holder_].bodyBytes -= std::exchange(connection.bodyBytes_, 0);
  if (holders_[connection.holder_].bodyBytes + bytes > bodyBytesPerAddress_) return false;
  while (heldBodyBytes_ + bytes > bodyBytes_) {
    if (!makeRoom(connection.holder_, bytes, true, asked)) {
      bodies_.note(fmt::format("{} bytes are held, and none of them can be let go of", heldBodyBytes_));
      return false;
    }
  }
  // The connection may have been counted out as its own address's made room.
  if (!connection.counted_) return false;
  connection.bodyBytes_ = bytes;
  holders_[connection.holder_].bodyBytes += bytes;
  heldBodyBytes_ += bytes;
  return true;
}

void ConnectionShare::releaseBody(Closable& connection) {
  const std::lock_guard lock(mutex_);
  if (!connection.counted_) return;
  heldBodyBytes_ -= connection.bodyBytes_;
  holders_[connection.holder_].bodyBytes -= std::exchange(connection.bodyBytes_, 0);
}

std::size_t ConnectionShare::connections() {
  const std::lock_guard lock(mutex_);
  return connections_;
}

std::size_t ConnectionShare::bodyBytes() {
  const std::lock_guard lock(mutex_);
  return heldBodyBytes_;
}

bool ConnectionShare::makeRoom(const std::string& holder, std::size_t amount, bool forBody,
                               std::vector<std::shared_ptr<Closable>>& asked) {
  const auto measure = [forBody](const Holder& entry) {
    return forBody ? entry.bodyBytes : entry.connections;
  };
  const auto own = holders_.find(holder);
  const std::size_t ownMeasure = (own == holders_.end() ? 0 : measure(own->second)) + amount;
  // An address gives way to another only while it holds more than the other would with what it asks for, so
  // that two never take turns; an address may always give way to itself.
  std::unordered_set<const Holder*> tried;
  for (;;) {
    Holder* victim = nullptr;
    for (auto& [address, entry] : holders_) {
      if (entry.closable.empty() || tried.contains(&entry)) continue;
      if (address != holder && measure(entry) <= ownMeasure) continue;
      if (!victim || measure(entry) > measure(*victim)) victim = &entry;
    }
    if (!victim) return false;
    if (closeOldest(*victim, forBody, asked)) return true;
    tried.insert(victim);
  }
}

bool ConnectionShare::closeOldest(Holder& holder, bool forBody,
                                  std::vector<std::shared_ptr<Closable>>& asked) {
  // A connection that cannot be locked is being destroyed, and counts itself out.
  for (auto entry = holder.closable.begin(); entry != holder.closable.end();) {
    std::shared_ptr<Closable> oldest = entry->lock();
    if (!oldest || (forBody && oldest->bodyBytes_ == 0)) {
      ++entry;
      continue;
    }
    entry = holder.closable.erase(entry);
    oldest->place_.reset();
    asked.push_back(oldest);
    if (oldest->closeUnlessBusy()) {
      // It no longer counts, so that the count never passes the cap while it closes.
      countOut(*oldest);
      return true;
    }
  }
  return false;
}

}  // namespace torimel::server
