/*
 * Keeps the tree of objects, carries visibility down it and draws what is shown. Showing, hiding,
 * adopting and attaching lead to followObject, which compares a component with its object and
 * makes the callbacks for the difference. destroy hands the object to the scene before it
 * deactivates and expires the subtree, so the memory outlasts those callbacks.
 */
#include "platform/object.h"

#include "platform/painter.h"
#include "platform/scene.h"

namespace torimel {
namespace {

int objectCount = 0;

struct PlacedVisual {
  const Visual* visual;
  Vec2 position, scale;
};

void collectVisuals(const Object& parent, Vec2 origin, Vec2 scale, std::vector<PlacedVisual>& found) {
  for (const auto& child : parent.children()) {
    if (!child->shown()) continue;
    const Vec2 childOrigin = origin + child->position * scale, childScale = child->scale * scale;
    for (const auto& component : child->components()) {
      if (auto* visual = dynamic_cast<const Visual*>(component.get())) {
        found.push_back({visual, childOrigin, childScale});
      }
    }
    collectVisuals(*child, childOrigin, childScale, found);
  }
}

}  // namespace

void drawVisuals(Painter& painter, const Object& root) {
  std::vector<PlacedVisual> visuals;
  collectVisuals(root, {}, {1, 1}, visuals);
  // Within a layer a higher y sorts first: y 5 gives -5 and is drawn before y 2. Equal keys keep
  // tree order, which is why the sort is stable.
  std::ranges::stable_sort(visuals, {},
                           [](const PlacedVisual& v) { return std::pair(v.visual->layer, -v.position.y); });
  for (const auto& [visual, position, scale] : visuals) {
    // A scale of (-2, 1) becomes a zoom of 2 and a scale of (-1, 0.5), so the sharpness stays
    // positive. A size of 0 is skipped, as it would be divided by.
    const float size = std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(size > 0)) continue;
    const auto saved = painter.save();
    painter.translate(Vec2{position.x, -position.y} * kPixelsPerUnit);
    painter.zoom(size);
    painter.scale(scale / size);
    visual->draw(painter);
  }
}

// stopRoutines moves the owner's epoch on, which outdates its routines. A plain call needs only a
// living owner, so it survives hiding.
bool Task::wanted() const { return !expired() && owner && (call || owner->epoch_ == ownerEpoch); }

Timer Component::start(Routine routine) {
  if (!enabled_) return {};
  Task& task = scene().addTask(*this);
  task.routine = std::move(routine);
  const Timer timer(task);
  scene().run(task);
  return timer;
}

Timer Component::after(float seconds, std::function<void()> call) {
  Task& task = scene().addTask(*this);
  task.call = std::move(call);
  task.dueFrame = scene().frame() + framesFor(seconds);
  return Timer(task);
}

// Flags change before their callbacks, so a nested show or hide finds them up to date. active() is
// read again after onCreate, because onCreate may hide the object, and then onEnable does not
// follow.
void Component::followObject() {
  if (object_->active() && !std::exchange(created_, true)) onCreate();
  if (enabled_ == object_->active()) return;
  enabled_ = !enabled_;
  if (enabled_) {
    scene().enlist(*this);
    onEnable();
  } else {
    scene().discharge(*this);
    stopRoutines();
    onDisable();
  }
}

Object::Object() { ++objectCount; }
Object::~Object() { --objectCount; }
int Object::count() { return objectCount; }

Vec2 Object::worldPosition() const {
  Vec2 point = position;
  // With a parent at x 3 and x scale -1, a child at x 1 stands at 3 + 1 * -1 = 2.
  for (const Object* above = parent_; above; above = above->parent_)
    point = above->position + point * above->scale;
  return point;
}

Vec2 Object::worldScale() const { return parent_ ? scale * parent_->worldScale() : scale; }

void Object::setWorldPosition(Vec2 point) {
  position = parent_ ? (point - parent_->worldPosition()) / parent_->worldScale() : point;
}

void Object::show(bool shown) {
  shown_ = shown;
  setActive(shown_ && parent_ && parent_->active_);
}

void Object::reshow() {
  hide();
  show();
}

Object& Object::addHiddenChild() {
  auto child = std::make_unique<Object>();
  child->shown_ = false;
  return adopt(std::move(child));
}

void Object::setParent(Object& parent) {
  if (destroyed_) return;
  // The point is measured under the old parent and converted under the new one, before adopt can
  // set off callbacks. The object's own scale is not adjusted.
  const Vec2 point = worldPosition();
  auto self = leaveParent();
  parent_ = &parent;
  setWorldPosition(point);
  parent.adopt(std::move(self));
}

Object& Object::adopt(std::unique_ptr<Object> child) {
  Object& adopted = *children_.emplace_back(std::move(child));
  adopted.parent_ = this;
  adopted.setActive(adopted.shown_ && active_);
  return adopted;
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise delete this
// object.
std::unique_ptr<Object> Object::leaveParent() {
  auto& siblings = std::exchange(parent_, nullptr)->children_;
  const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Object>::get);
  auto self = std::move(*place);
  siblings.erase(place);
  return self;
}

Component& Object::attach(std::unique_ptr<Component> component) {
  Component& attached = *components_.emplace_back(std::move(component));
  attached.object_ = this;
  attached.followObject();
  return attached;
}

// The whole subtree changes before any component hears of it, so that a callback sees the finished state.
// Callbacks may show and hide in turn; each such call works on its own stretch of the list.
void Object::setActive(bool active) {
  if (active == active_) return;
  static std::vector<Component*> affected;
  const std::size_t first = affected.size();
  markActive(active, affected);
  // Goes by index, since a nested setActive appends to the same static vector and may reallocate
  // it.
  for (std::size_t i = first, last = affected.size(); i < last; ++i) affected[i]->followObject();
  affected.resize(first);
}

void Object::markActive(bool active, std::vector<Component*>& affected) {
  active_ = active;
  if (active) onActivated();
  for (const auto& component : components_) affected.push_back(component.get());
  for (const auto& child : children_) {
    if (child->shown_) child->markActive(active, affected);
  }
}

void Object::destroy() {
  if (std::exchange(destroyed_, true)) return;
  // The parent link is about to go, so the local position takes the world value and callbacks
  // still find the object where it was.
  position = worldPosition();
  scene().bury(leaveParent());
  setActive(false);
  expireTree();
}

// The children of a destroyed object have gone with it, though they stay in its list.
void Object::destroyChildren() {
  while (!destroyed_ && !children_.empty()) children_.back()->destroy();
}

void Object::expireTree() {
  destroyed_ = true;
  for (const auto& component : components_) {
    // A component that was never created gets no onDestroy.
    if (component->created_) component->onDestroy();
    component->expire();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->expireTree();
  expire();
}

}  // namespace torimel
