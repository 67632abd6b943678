// The pairs of colliders (by slot) that must not touch each other. Bullet
// consults it through AllowsShapePair while colliding the children of body
// shapes; trigger tests consult it directly. The world forgets a slot when its
// collider is removed, so a reused slot starts clean.
#pragma once

#include <cstdint>
#include <unordered_set>

class btCollisionShape;

namespace engine {

class CollisionIgnoreTable {
 public:
  void Set(std::uint32_t a, std::uint32_t b, bool ignore);
  bool Contains(std::uint32_t a, std::uint32_t b) const;
  void Forget(std::uint32_t slot);

  // Bullet's compound child-pair hook: false when both shapes are tagged by
  // the same table (see BulletTags.h) and their colliders ignore each other.
  static bool AllowsShapePair(const btCollisionShape* a, const btCollisionShape* b);

 private:
  static std::uint64_t Key(std::uint32_t a, std::uint32_t b);
  std::unordered_set<std::uint64_t> pairs;
};

}  // namespace engine
