// Dense storage for records named by generational handles (see PhysicsHandle).
// Slots are reused after Erase with a new generation, so lookups through a
// stale handle fail instead of reaching the newcomer. Records may move when
// the map grows: hold handles or indices, never pointers, across an Insert.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Handle>
class SlotMap {
 public:
  Handle Insert(T value) {
    std::uint32_t index;
    if (freeSlots.empty()) {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    } else {
      index = freeSlots.back();
      freeSlots.pop_back();
    }
    slots[index].value.emplace(std::move(value));
    return {index, slots[index].generation};
  }

  bool Erase(Handle handle) {
    if (!Find(handle)) return false;
    Slot& slot = slots[handle.index];
    slot.value.reset();
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    freeSlots.push_back(handle.index);
    return true;
  }

  T* Find(Handle handle) { return const_cast<T*>(static_cast<const SlotMap*>(this)->Find(handle)); }
  const T* Find(Handle handle) const {
    if (handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.value && slot.generation == handle.generation ? &*slot.value : nullptr;
  }

  // Lookup by bare index, for indices Bullet hands back from user fields.
  T* AtIndex(std::uint32_t index) {
    return const_cast<T*>(static_cast<const SlotMap*>(this)->AtIndex(index));
  }
  const T* AtIndex(std::uint32_t index) const {
    return index < slots.size() && slots[index].value ? &*slots[index].value : nullptr;
  }
  // The handle of the live record at index, or none.
  Handle HandleAt(std::uint32_t index) const {
    if (index >= slots.size() || !slots[index].value) return {};
    return {index, slots[index].generation};
  }

  // Visits live records in index order: f(Handle, T&).
  template <class F>
  void ForEach(F&& f) {
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
      if (slots[i].value) f(Handle{i, slots[i].generation}, *slots[i].value);
    }
  }

 private:
  struct Slot {
    std::optional<T> value;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

}  // namespace engine
