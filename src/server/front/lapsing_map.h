// What the front remembers of addresses or tokens for a while. It forgets the entries that have lapsed as
// often as its size doubles, so that it holds at most about twice those that are current.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>

namespace torimel::server {

template <class Value>
class LapsingMap final {
 public:
  std::unordered_map<std::string, Value> entries;

  // Called after an entry is added, with whether an entry has lapsed.
  template <class Lapsed>
  void forgetLapsed(const Lapsed& lapsed) {
    if (entries.size() < forgetAt_) return;
    std::erase_if(entries, [&](const auto& entry) { return lapsed(entry.second); });
    forgetAt_ = std::max(kLeastForgotten, 2 * entries.size());
  }

 private:
  static constexpr std::size_t kLeastForgotten = 1024;
  std::size_t forgetAt_ = kLeastForgotten;
};

}  // namespace torimel::server
