/*
 * Runs the game in fixed steps and draws the result. step() fixes the order: input, first onStart
 * calls, update, due tasks, animate, contacts, lateUpdate, then removal. Callbacks may enable,
 * disable or destroy things in the middle of a pass, so the passes walk their lists by index, a
 * disabled component leaves a null in its slot, and removeTheDead closes the gaps once the step's
 * callbacks are over.
 */
#include "platform/scene.h"

#include "platform/input.h"
#include "platform/painter.h"
#include "platform/trigger.h"
#include "platform/widgets/widget.h"

namespace torimel {
namespace {

Scene* current = nullptr;

}  // namespace

Scene& scene() {
  if (!current) throw std::logic_error("there is no scene");
  return *current;
}

Scene::Scene(Camera camera)
    : camera(camera),
      world_(std::make_unique<Object>()),
      canvas_(std::make_unique<Widget>()),
      input_(std::make_unique<Input>()) {
  if (current) throw std::logic_error("a scene exists already");
  current = this;
}

// Everything is disabled before anything is freed, so that each onDisable still finds its neighbours.
Scene::~Scene() {
  canvas_->setActive(false);
  world_->setActive(false);
  canvas_->expireTree();
  world_->expireTree();
  // Dropping a task destroys its suspended coroutine and the locals in it, so this comes while
  // scene() still answers.
  tasks_.clear();
  current = nullptr;
}

// Both trees are marked before the first followObject runs, since that may call into other
// components.
void Scene::open() {
  std::vector<Component*> components;
  world_->markActive(true, components);
  canvas_->markActive(true, components);
  for (Component* component : components) component->followObject();
}

void Scene::step() {
  ++frame_;
  input_->deliver();
  startNewComponents();
  callEnabled(&Component::update);
  runDueTasks();
  callEnabled(&Component::animate);
  reportContacts();
  callEnabled(&Component::lateUpdate);
  removeTheDead();
}

void Scene::layOut() {
  const Vec2 size = camera.canvasSize();
  canvas_->place({0, 0, size.x, size.y});
}

void Scene::draw(Painter& painter) {
  // The default camera gives a zoom of 1: the canvas is 1080 high and the view 1080 /
  // kPixelsPerUnit units, so canvasPerUnit equals kPixelsPerUnit.
  layOut();
  if (!canvas_->coversScreen()) {
    const auto saved = painter.save();
    painter.translate(camera.canvasSize() / 2);
    painter.zoom(camera.canvasPerUnit() / kPixelsPerUnit);
    drawVisuals(painter, *world_);
  }
  canvas_->paint(painter);
}

int Scene::routineCount() const {
  return static_cast<int>(std::ranges::count_if(tasks_, [](const auto& task) { return task->wanted(); }));
}

void Scene::enlist(Component& component) {
  component.slot_ = enabled_.size();
  enabled_.push_back(&component);
  if (!component.started_) unstarted_.push_back(component);
}

// Each task has its own allocation, so the reference stays valid when a running task starts others
// and tasks_ grows.
Task& Scene::addTask(Component& owner) {
  Task& task = *tasks_.emplace_back(std::make_unique<Task>());
  task.owner = owner;
  task.ownerEpoch = owner.epoch_;
  return task;
}

// A routine that has thrown must never be resumed.
void Scene::run(Task& task) try {
  if (task.call) {
    // Ended first, so that a call happens once even if it throws.
    task.end();
    task.call();
  } else if (const int frames = task.routine.resume()) {
    // A wait is at least one frame. Resumed in step 100, waitSeconds(0.5f) gives 30 frames and the
    // routine goes on in step 130.
    task.dueFrame = frame_ + frames;
  } else {
    task.end();
  }
} catch (...) {
  task.end();
  throw;
}

void Scene::startNewComponents() {
  // The size is read anew each time, so what an onStart enables is started in this same pass.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* component = unstarted_[i].get();
    // A component enabled twice before its start is listed twice; setting started_ before the call
    // makes the second entry do nothing.
    if (component && component->enabled_ && !std::exchange(component->started_, true)) component->onStart();
  }
  unstarted_.clear();
}

// A component enabled during the pass waits for the next one.
void Scene::callEnabled(void (Component::*callback)()) {
  for (std::size_t i = 0, count = enabled_.size(); i < count; ++i) {
    if (Component* component = enabled_[i]; component && component->started_) (component->*callback)();
  }
}

void Scene::runDueTasks() {
  for (std::size_t i = 0, count = tasks_.size(); i < count; ++i) {
    if (Task& task = *tasks_[i]; task.dueFrame <= frame_ && task.wanted()) run(task);
  }
}

// Every box is measured before the first contact is reported: what a handler moves or enables meets its
// contacts in the next step, and what a handler hides gets no more of them.
void Scene::reportContacts() {
  for (Trigger* trigger : listeners_) trigger->measure();
  for (Trigger* trigger : targets_) trigger->measure();
  for (std::size_t i = 0, listeners = listeners_.size(), targets = targets_.size(); i < listeners; ++i) {
    Trigger& listener = *listeners_[i];
    for (std::size_t j = 0; j < targets; ++j) {
      Trigger& target = *targets_[j];
      if (!listener.beginsToTouch(target)) continue;
      const auto& components = listener.object().components();
      for (std::size_t k = 0; k < components.size() && listener.enabled(); ++k)
        components[k]->onContact(target);
    }
    listener.forgetThoseLeft();
  }
}

void Scene::removeTheDead() {
  std::erase_if(tasks_, [](const auto& task) { return !task->wanted(); });
  for (auto* triggers : {&listeners_, &targets_}) {
    std::erase_if(*triggers, [](Trigger* trigger) { return !(trigger->listed_ = trigger->enabled()); });
  }
  if (std::erase(enabled_, nullptr) > 0) {
    // discharge writes through slot_, so the indices must match again: after {A, null, C} closes
    // up, C moves from 2 to 1.
    for (std::size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->slot_ = i;
  }
  // Last, because the sweeps above still read triggers that belong to these objects.
  destroyed_.clear();
}

}  // namespace torimel
