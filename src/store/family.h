// A numbered family of saved values, or of groups of them.
#pragma once

#include <fmt/core.h>

#include <memory>
#include <span>
#include <stdexcept>

#include "store/saved.h"

namespace torimel {

template <class T>
class Family {
 public:
  // Member N is `make(N)`, for N from `first`.
  template <std::invocable<int> Make>
  Family(int count, Make make, int first = 0)
      : members_(std::allocator<T>().allocate(count), count), first_(first) {
    for (int i = 0; i < count; ++i) new (&members_[i]) T(make(first + i));
  }
  // Member N is made from the key, or start of keys, that `pattern` makes of N ("ele{}"); a group that needs
  // its number gets that too.
  Family(int count, std::string_view pattern, int first = 0)
      : Family(
            count, [&](int n) { return named(fmt::format(fmt::runtime(pattern), n), n); }, first) {}
  Family(const Family&) = delete;
  ~Family() {
    std::destroy(members_.begin(), members_.end());
    std::allocator<T>().deallocate(members_.data(), members_.size());
  }

  T& operator[](int n) const {
    if (n < first_ || n - first_ >= size())
      throw std::out_of_range("a family of saved values has no such member");
    return members_[n - first_];
  }
  int size() const { return static_cast<int>(members_.size()); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  static T named(std::string name, [[maybe_unused]] int n) {
    if constexpr (std::constructible_from<T, std::string>) {
      return T(std::move(name));
    } else {
      return T(std::move(name), n);
    }
  }

  std::span<T> members_;
  int first_;
};

// The sum of one member over a family's groups, in their order, beginning with `first`.
template <class Sum = float, class Group, class Member>
Sum total(const Family<Group>& family, Member Group::*member, Sum first = 0) {
  for (const Group& group : family) first += (group.*member)();
  return first;
}

}  // namespace torimel
