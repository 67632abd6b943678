// The transforms whose world pose or layer changed since their watcher (the
// physics scene) last looked. A watched transform joins once however often it
// moves, and leaves by itself when it dies or stops being watched, so the
// watcher's cost follows what moved rather than what exists.
#pragma once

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

 private:
  friend class Transform;
  void Add(Transform& transform);
  void Remove(Transform& transform);

  std::vector<Transform*> items_;
};

}  // namespace engine
