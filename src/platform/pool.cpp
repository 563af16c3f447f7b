#include "platform/pool.h"

namespace torimel {

void Pooled::release() {
  if (!object().shown()) return;
  object().hide();
  if (pool_ && pool_->generation_ == generation_) {
    pool_->queue_.push_back(*this);
  } else {
    object().destroy();
  }
}

// From the back, since a release may take the child out of the list.
void releaseAll(Object& place) {
  for (std::size_t i = place.children().size(); i-- > 0;) {
    Object& child = *place.children()[i];
    if (Pooled* pooled = child.shown() ? child.find<Pooled>() : nullptr) pooled->release();
  }
}

void PoolBase::Initialize(int initCount) {
  for (const auto& pooled : std::exchange(queue_, {})) {
    if (pooled) pooled->object().destroy();
  }
  ++generation_;
  if (look) look_ = look();
  for (int i = 0; i < initCount; ++i) queue_.push_back(createOwn());
}

Pooled& PoolBase::next() {
  if (look && look() != look_) Initialize(waiting());
  while (!queue_.empty()) {
    Pooled* pooled = queue_.front().get();
    queue_.pop_front();
    if (pooled) return *pooled;
  }
  return createOwn();
}

Pooled& PoolBase::createOwn() {
  Pooled& made = create();
  made.pool_ = *this;
  made.generation_ = generation_;
  return made;
}

}  // namespace torimel
