// Saved values. Each is a member of the DataController and holds its own value, so a read is a load from
// memory; SmartSecurity finds the same value by its key and carries what has changed to the file.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/math.h"

namespace torimel {

template <class T>
class KeyTable;

// Logs, once for each key, that a write of NaN to it was refused.
void refuseNotANumber(const std::string& key);

// An int, float or string with a key, and a default that holds until it is written.
template <class T>
class Saved {
 public:
  explicit Saved(std::string key, T initial = {});
  Saved(const Saved&) = delete;

  const T& operator()() const { return value_; }
  // The value as SmartSecurity reads it by key: 0 or empty until it is written, whatever the default.
  T stored() const { return written_ ? value_ : T{}; }
  bool written() const { return written_; }
  const std::string& key() const { return key_; }

  // A float is never NaN: such a write is refused, and the value stays as it was.
  void operator=(T value) {
    if constexpr (std::same_as<T, float>) {
      if (value != value) return refuseNotANumber(key_);
    }
    if (written_ && same(value)) return;
    value_ = std::move(value);
    noteWrite();
  }
  // An int stops at the ends of its range; a float less an equal amount is 0, also where both are infinite.
  void operator+=(T amount) { *this = sum(amount, 1); }
  void operator-=(T amount) { *this = sum(amount, -1); }
  // Keeps a float from becoming an int unnoticed.
  void operator=(std::floating_point auto) requires std::integral<T>
  = delete;
  void operator+=(std::floating_point auto) requires std::integral<T>
  = delete;
  void operator-=(std::floating_point auto) requires std::integral<T>
  = delete;

 protected:
  std::function<T()> read_;  // Set where reading takes more than the stored value.

 private:
  friend class KeyTable<T>;

  bool same(const T& other) const {
    if constexpr (std::same_as<T, float>) return std::bit_cast<int>(value_) == std::bit_cast<int>(other);
    return value_ == other;
  }
  T sum(T amount, int sign) const {
    if constexpr (std::same_as<T, int>) {
      using Limits = std::numeric_limits<int>;
      return static_cast<int>(
          std::clamp<std::int64_t>(value_ + std::int64_t{sign} * amount, Limits::min(), Limits::max()));
    } else {
      return difference(value_, sign > 0 ? -amount : amount);
    }
  }
  void noteWrite();

  T value_;
  bool written_ = false, changed_ = false;
  T initial_;
  std::string key_;
};

// A saved value whose default is a formula, worked out afresh at every read until the key is written.
template <class T>
class Formula : private Saved<T> {
 public:
  template <class Default>
  Formula(std::string key, Default formula) : Formula(std::move(key), formula, std::identity()) {}
  // `finish` applies further factors to the value read, written or not.
  template <class Default, class Finish>
  Formula(std::string key, Default formula, Finish finish) : Saved<T>(std::move(key)) {
    this->read_ = [this, formula, finish]() -> T {
      return finish(written() ? stored() : static_cast<T>(formula()));
    };
  }

  T operator()() const { return this->read_(); }

  using Saved<T>::operator=;
  using Saved<T>::key;
  using Saved<T>::stored;
  using Saved<T>::written;
};

}  // namespace torimel
