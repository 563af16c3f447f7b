// Reaches a component that has no accessor of its own.
#pragma once

#include "platform/object.h"

namespace torimel {

// The first T on `root` or on a shown object below it.
template <class T>
T* findShown(const Object& root) {
  T* found = root.find<T>();
  for (const auto& child : root.children()) {
    if (!found && child->shown()) found = findShown<T>(*child);
  }
  return found;
}

}  // namespace torimel
