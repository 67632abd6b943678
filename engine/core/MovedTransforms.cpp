#include "engine/core/MovedTransforms.h"

#include "engine/core/Transform.h"

namespace engine {

MovedTransforms::~MovedTransforms() { Clear(); }

void MovedTransforms::Clear() {
  for (Transform* t : items_)
    if (t) t->movedSlot_ = -1;
  items_.clear();
}

void MovedTransforms::Add(Transform& transform) {
  if (transform.movedSlot_ >= 0) return;
  transform.movedSlot_ = static_cast<int>(items_.size());
  items_.push_back(&transform);
}

void MovedTransforms::Remove(Transform& transform) {
  int slot = transform.movedSlot_;
  if (slot < 0) return;
  items_[static_cast<size_t>(slot)] = nullptr;
  transform.movedSlot_ = -1;
}

}  // namespace engine
