/*
 * The list holds pointers and each component holds its index in slots_[slot_], -1 for absent, so
 * joining and leaving need no search.
 */
#include "engine/core/HookList.h"

#include "engine/core/Component.h"

namespace engine {

bool HookList::Contains(const Component& c) const { return c.slots_[slot_] >= 0; }

void HookList::Add(Component& c) {
  if (Contains(c)) return;
  c.slots_[slot_] = static_cast<int>(items_.size());
  items_.push_back(&c);
}

void HookList::Remove(Component& c) {
  int& slot = c.slots_[slot_];
  if (slot < 0) return;
  items_[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
}

void HookList::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  // Entries only slide down, so the write index never passes the read position and nothing unread
  // is overwritten.
  for (Component* c : items_) {
    if (!c) continue;
    c->slots_[slot_] = static_cast<int>(kept);
    items_[kept++] = c;
  }
  items_.resize(kept);
  holes_ = 0;
}

void HookList::Clear() {
  for (Component* c : items_)
    if (c) c->slots_[slot_] = -1;
  items_.clear();
  holes_ = 0;
}

}  // namespace engine
