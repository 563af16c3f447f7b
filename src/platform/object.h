// The scene's tree. An Object owns its children and its components; the scene owns the two roots. A
// destroyed object leaves the tree and empties its Refs at once, but its memory stays until the end of the
// step, so code that destroys its own object may run on to its end.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace torimel {

class Object;
class Painter;
class Trigger;
class Widget;

// One behaviour of an object. It is enabled while its object and all that object's parents are shown.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  // Not yet known in a constructor; use onCreate.
  Object& object() const { return *object_; }
  bool enabled() const { return enabled_; }

  // Runs `routine` at once up to its first wait. A component that is not enabled starts nothing.
  Timer start(Routine routine);
  // Makes `call` after `seconds` of game time, hidden or not.
  Timer after(float seconds, std::function<void()> call);
  void stopRoutines() { ++epoch_; }

 protected:
  virtual void onCreate() {}  // Once, just before the first onEnable.
  virtual void onEnable() {}
  virtual void onStart() {}  // Once, before the first update.
  virtual void update() {}
  virtual void animate() {}
  virtual void onContact(Trigger& /*other*/) {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  friend struct Task;

  void followObject();

  Object* object_ = nullptr;
  std::size_t slot_ = 0;
  int epoch_ = 0;
  bool created_ = false, started_ = false, enabled_ = false;
};

// Art is drawn at this many pixels to a world unit.
inline constexpr float kPixelsPerUnit = 100;

// A component that can be seen. Visuals are drawn by layer, and within a layer from the top of the screen
// down, so that the nearer of two figures covers the farther.
class Visual : public Component {
 public:
  int layer = 0;

  // Draws in art pixels, y down, around the object's position and at its scale.
  virtual void draw(Painter& painter) const = 0;
};

// Draws the visuals of the shown objects below `root`, in art pixels around the painter's origin.
void drawVisuals(Painter& painter, const Object& root);

class Object : public Tracked {
 public:
  Object();
  virtual ~Object();

  // In world units, y up, relative to the parent. A negative x scale mirrors.
  Vec2 position;
  Vec2 scale{1, 1};

  Vec2 worldPosition() const;
  Vec2 worldScale() const;
  void setWorldPosition(Vec2 point);

  void show(bool shown = true);
  void hide() { show(false); }
  // Hides and shows, which replays the object's entrance and its components' onEnable.
  void reshow();
  bool shown() const { return shown_; }
  // Shown, together with every parent, in a scene that has opened.
  bool active() const { return active_; }

  template <class T = Object, class... Args>
  T& addChild(Args&&... args) {
    return static_cast<T&>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // A child that can be put together in peace: its components hear nothing until it is shown.
  Object& addHiddenChild();
  // Makes this the last child of `parent`, keeping its place in the world.
  void setParent(Object& parent);
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

  // On an active object the new component is created and enabled before this returns.
  template <class T, class... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* find() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void destroy();
  void destroyChildren();

  virtual Widget* asWidget() { return nullptr; }
  static int count();

 protected:
  virtual void onActivated() {}

 private:
  friend class Scene;

  Object& adopt(std::unique_ptr<Object> child);
  std::unique_ptr<Object> leaveParent();
  Component& attach(std::unique_ptr<Component> component);
  void setActive(bool active);
  void markActive(bool active, std::vector<Component*>& affected);
  void expireTree();

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool shown_ = true, active_ = false, destroyed_ = false;
};

}  // namespace torimel
