/*
 * Keeps a list of transforms without duplicates, each storing its own index in movedSlot_ (-1 when
 * absent).
 */
#include "engine/core/MovedTransforms.h"

#include "engine/core/Transform.h"

namespace engine {

MovedTransforms::~MovedTransforms() { Clear(); }

void MovedTransforms::Clear() { Settle(0, {}); }

void MovedTransforms::Settle(size_t kept, std::span<Transform* const> waiting) {
  // Dropping first resets the slots past `kept`, so a waiting transform from there is added again,
  // not skipped.
  Drop(kept);
  for (Transform* t : waiting) Add(*t);
  waiting_ = items_.size();
  layerChanged_ = false;
}

void MovedTransforms::Drop(size_t from) {
  for (size_t i = from; i < items_.size(); ++i)
    if (items_[i]) items_[i]->movedSlot_ = -1;
  items_.resize(from);
}

void MovedTransforms::Add(Transform& transform) {
  if (transform.movedSlot_ >= 0) return;
  transform.movedSlot_ = static_cast<int>(items_.size());
  items_.push_back(&transform);
}

void MovedTransforms::Remove(Transform& transform) {
  int slot = transform.movedSlot_;
  if (slot < 0) return;
  // Leaves a gap, because shifting would make the other stored indexes wrong.
  items_[static_cast<size_t>(slot)] = nullptr;
  transform.movedSlot_ = -1;
}

}  // namespace engine
