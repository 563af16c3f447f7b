/*
 * Lends objects from a queue and takes them back through release(). A rebuild raises the pool's
 * generation, so an object lent before it no longer matches and is destroyed on release instead of
 * queued.
 */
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
  members_.clear();
  // Raised before grow(), which stamps the new number on each object it makes.
  ++generation_;
  if (look) look_ = look();
  for (int i = 0; i < initCount; ++i) grow();
}

Pooled& PoolBase::next() {
  // The count covers lent objects too: with 3 lent and 2 waiting, 5 new ones are made.
  if (look && look() != look_) Initialize(static_cast<int>(members_.size()));
  while (!queue_.empty() && !queue_.front()) queue_.pop_front();
  if (queue_.empty() && fixed) recallOldest();
  if (queue_.empty()) grow();
  Pooled& lent = *queue_.front();
  queue_.pop_front();
  // Numbers only rise, so recallOldest() takes the smallest.
  lent.loan_ = ++loans_;
  return lent;
}

void PoolBase::grow() {
  Pooled& made = create();
  made.pool_ = *this;
  made.generation_ = generation_;
  members_.push_back(made);
  queue_.push_back(made);
}

void PoolBase::recallOldest() const {
  Pooled* oldest = nullptr;
  for (const auto& member : members_) {
    if (member && (!oldest || member->loan_ < oldest->loan_)) oldest = member.get();
  }
  if (oldest) oldest->release();
}

}  // namespace torimel
