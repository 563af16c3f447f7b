// Objects that are used again and again. The scene owns them: they stay children of the pool's place, shown
// while in use and hidden while they wait.
#pragma once

#include <deque>
#include <functional>

#include "platform/object.h"

namespace torimel {

class PoolBase;

// The component by which a pool knows an object. Each use begins with its onEnable.
class Pooled : public Component {
 public:
  // Ends this use; asking twice does nothing. An object that no pool wants back is destroyed.
  void release();

 private:
  friend class PoolBase;

  Ref<PoolBase> pool_;
  int generation_ = 0;
  std::int64_t loan_ = 0;  // Counts up with each object that the pool lends.
};

// Releases every child of `place` that is in use.
void releaseAll(Object& place);

class PoolBase : public Tracked {
 public:
  // If set, names what the objects should look like now. The pool is rebuilt whenever that has changed.
  std::function<int()> look;
  // For things that are only for show. When it runs dry, such a pool cuts its oldest use short and never
  // grows.
  bool fixed = false;

  // Replaces the waiting objects with so many new ones. Those in use are not taken back.
  void Initialize(int initCount);
  int waiting() const { return static_cast<int>(queue_.size()); }

 protected:
  ~PoolBase() = default;

  Pooled& next();

 private:
  friend class Pooled;

  virtual Pooled& create() = 0;
  void grow();
  void recallOldest() const;

  std::vector<Ref<Pooled>> members_;
  std::deque<Ref<Pooled>> queue_;
  std::int64_t loans_ = 0;
  int generation_ = 0, look_ = 0;
};

template <class T>
class Pool final : public PoolBase {
 public:
  // Adds one hidden object to the scene.
  std::function<T&()> make;

  // The object that has waited longest, if need be a new one. It is still hidden: set it up, then show it.
  T& take() { return static_cast<T&>(next()); }

 private:
  Pooled& create() override { return make(); }
};

}  // namespace torimel
