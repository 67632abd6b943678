// The transforms whose world pose or layer changed since their watcher (the
// physics scene) last looked. A watched transform joins once however often it
// moves, and leaves by itself when it dies or stops being watched, so the
// watcher's cost follows what moved rather than what exists.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Transform;

class MovedTransforms {
 public:
  MovedTransforms() = default;
  MovedTransforms(const MovedTransforms&) = delete;
  MovedTransforms& operator=(const MovedTransforms&) = delete;
  // The watcher stops watching its transforms before the list goes.
  ~MovedTransforms();

  // In the order they moved; a slot is null where one left since.
  std::span<Transform* const> items() const { return items_; }
  bool empty() const { return items_.empty(); }
  // Forgets every entry; the capacity stays, so a warm frame allocates nothing.
  void Clear();

  // A watcher may leave some entries waiting: they stay first in the list,
  // and a later look may start after them.
  size_t waiting() const { return waiting_; }
  // Keeps the first `kept` entries, forgets the others but `waiting` (taken
  // from them, in their order), which follow; these are all waiting now.
  void Settle(size_t kept, std::span<Transform* const> waiting);
  // Whether a watched object changed layer since the last Clear or Settle.
  bool layerChanged() const { return layerChanged_; }

 private:
  friend class Transform;
  void Add(Transform& transform);
  void Remove(Transform& transform);
  // Takes the entries from `from` on out of the list.
  void Drop(size_t from);

  std::vector<Transform*> items_;
  size_t waiting_ = 0;
  bool layerChanged_ = false;
};

}  // namespace engine
