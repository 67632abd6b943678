// A dense list of the components that take one hook, in the order they
// joined. Leaving marks the slot empty (O(1)); the list closes its gaps before
// the next pass over it, keeping the order. A pass visits the entries present
// when it began: components that join during a pass wait for the next one.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  // Room kept from the start: a fight that wakes more pooled effects at once
  // than ever before joins them without growing a list in the middle of a frame.
  static constexpr size_t kInitialRoom = 4096;

  // `slot` picks the component's own record of its place in this list.
  explicit HookList(int slot) : slot_(slot) { items_.reserve(kInitialRoom); }
  HookList(const HookList&) = delete;
  HookList& operator=(const HookList&) = delete;

  bool Contains(const Component& c) const;
  void Add(Component& c);
  void Remove(Component& c);
  size_t Size() const { return items_.size() - holes_; }

  template <typename Fn>
  void ForEach(Fn fn) {
    Compact();
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items_[i]) fn(*c);
  }
  // Forgets every entry (the components keep no place here afterwards).
  void Clear();

 private:
  void Compact();

  int slot_;
  std::vector<Component*> items_;
  size_t holes_ = 0;
};

}  // namespace engine
