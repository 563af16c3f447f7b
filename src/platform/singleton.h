// The base of a component that a scene has one of, reached through T::Instance().
#pragma once

#include "platform/scene.h"

namespace torimel {

template <class T>
class Singleton : public Component {
 public:
  // The first one that was added to the scene and still lives, hidden or not; else a new one on a new object.
  static T& Instance() {
    if (Component* found = instance_.get()) return static_cast<T&>(*found);
    return scene().world().addChild().template add<T>();
  }
  // The one that Instance would give, if there is one; makes none.
  static T* Existing() { return static_cast<T*>(instance_.get()); }

 protected:
  Singleton() {
    if (!instance_) instance_ = *this;
  }

 private:
  static inline Ref<Component> instance_;
};

}  // namespace torimel
