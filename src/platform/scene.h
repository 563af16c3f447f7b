// A scene owns the world, the canvas over it, and the routines of their components. One scene exists at a
// time. It is built while closed, so that builders can fill in components before any of them hears a thing.
#pragma once

#include <memory>
#include <vector>

#include "platform/object.h"

namespace torimel {

class Input;

// The shape of the screen and how the world and the canvas are fitted to it.
struct Camera {
  // The aspect ratio that everything is laid out for.
  static constexpr float kWideAspect = 1.7778f;
  static constexpr Vec2 kWideCanvas{1920, 1080};

  int screenWidth = 1920, screenHeight = 1080;
  // Half the height of the view, in world units.
  float orthographicSize = kWideCanvas.y / 2 / kPixelsPerUnit;

  float aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
  // A wide screen keeps the canvas's height and a narrow one its width, so 1920×1080 always fits.
  Vec2 canvasSize() const {
    return aspect() >= kWideAspect ? Vec2{kWideCanvas.y * aspect(), kWideCanvas.y}
                                   : Vec2{kWideCanvas.x, kWideCanvas.x / aspect()};
  }
  float canvasPerUnit() const { return canvasSize().y / (2 * orthographicSize); }
  Vec2 toCanvas(Vec2 worldPoint) const {
    return canvasSize() / 2 + Vec2{worldPoint.x, -worldPoint.y} * canvasPerUnit();
  }
};

class Scene final {
 public:
  explicit Scene(Camera camera = {});
  ~Scene();

  Camera camera;
  // Set while the picture hardly changes, so that the frame loop may draw seldom.
  bool resting = false;

  Object& world() { return *world_; }
  Widget& canvas() { return *canvas_; }
  Input& input() { return *input_; }

  // Creates and enables the components built so far: the world's first, each tree from the top down.
  void open();
  // One step of game time, from the input to the removals.
  void step();
  // Gives every active widget its box. It measures no text, so both input and drawing can rely on it.
  void layOut();
  void draw(Painter& painter);

  std::int64_t frame() const { return frame_; }
  float secondsSince(std::int64_t frame) const { return static_cast<float>(frame_ - frame) * kFrameTime; }
  int routineCount() const;

 private:
  friend class Component;
  friend class Object;
  friend class Trigger;

  void enlist(Component& component);
  void discharge(Component& component) { enabled_[component.slot_] = nullptr; }
  void bury(std::unique_ptr<Object> object) { destroyed_.push_back(std::move(object)); }
  Task& addTask(Component& owner);
  void run(Task& task);

  void startNewComponents();
  void callEnabled(void (Component::*callback)());
  void runDueTasks();
  void reportContacts();
  void removeTheDead();

  std::unique_ptr<Object> world_;
  std::unique_ptr<Widget> canvas_;
  std::unique_ptr<Input> input_;
  // These three lists hold bare pointers because nothing is freed before they are swept, in removeTheDead.
  std::vector<Component*> enabled_;
  std::vector<Trigger*> listeners_, targets_;
  std::vector<Ref<Component>> unstarted_;
  std::vector<std::unique_ptr<Object>> destroyed_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::int64_t frame_ = 0;
};

// The scene that exists now.
Scene& scene();

}  // namespace torimel
