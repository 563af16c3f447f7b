// Checked handles. A Ref owns nothing: it names something that lives elsewhere, and goes empty the moment
// that thing is destroyed. Whatever is kept from one step to the next is kept as a Ref.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace torimel {

// The base of everything that a Ref can name.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

 protected:
  ~Tracked() { expire(); }

  // Empties every Ref to this now, although its memory may stay until the end of the step.
  void expire() { *alive_ = false; }
  bool expired() const { return !*alive_; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& target) : target_(&target), alive_(static_cast<const Tracked&>(target).alive_) {}
  template <class Derived>
  requires std::convertible_to<Derived*, T*> Ref(const Ref<Derived>& other)
      : target_(other.get()), alive_(other.alive_) {}

  T* get() const { return target_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

  // Following an empty Ref is a mistake in the program, and throws.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!get()) throw std::logic_error("an empty or expired handle was followed");
    return *target_;
  }

 private:
  template <class>
  friend class Ref;

  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace torimel
