// What the world writes into Bullet's user fields, so that callbacks running
// inside Bullet can name colliders and bodies without reaching into the world.
//   Every collider shape: user index = collider slot, user index 2 = layer,
//     user pointer = the world's CollisionIgnoreTable.
//   Every collision object in the world: user index = collider or body slot,
//     user index 2 = ObjectKind, user index 3 = owning body slot or -1.
//   Broadphase proxies: filter group = the layer bits the object can answer
//     to, filter mask = the StepClass deciding which pairs the step simulates.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {

enum class ObjectKind : int { Collider = 0, Body = 1 };

namespace StepClass {
inline constexpr int kNone = 0;     // triggers: never in a simulated pair
inline constexpr int kFixed = 1;    // static colliders and kinematic bodies
inline constexpr int kDynamic = 2;  // dynamic bodies
}  // namespace StepClass

// A shape hit by a query, already mapped to its collider slot.
struct ShapeHit {
  std::uint32_t slot = 0;
  btScalar fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

inline void TagShape(btCollisionShape& shape, std::uint32_t slot, std::uint32_t layer, void* ignoreTable) {
  shape.setUserIndex(static_cast<int>(slot));
  shape.setUserIndex2(static_cast<int>(layer));
  shape.setUserPointer(ignoreTable);
}

inline void TagObject(btCollisionObject& object, std::uint32_t slot, ObjectKind kind, int ownerBody) {
  object.setUserIndex(static_cast<int>(slot));
  object.setUserIndex2(static_cast<int>(kind));
  object.setUserIndex3(ownerBody);
}

// The collider slot of a tagged shape, or -1 for untagged ones (compounds).
inline int ShapeSlot(const btCollisionShape& shape) { return shape.getUserIndex(); }

inline std::uint32_t ShapeLayerBit(const btCollisionShape& shape) {
  int layer = shape.getUserIndex2();
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

inline int OwnerBodySlot(const btCollisionObject& object) {
  return object.getUserIndex2() == static_cast<int>(ObjectKind::Body) ? object.getUserIndex()
                                                                      : object.getUserIndex3();
}

// The shape a ray or sweep actually touched: the compound's child when the
// object is a body.
inline const btCollisionShape& HitShape(const btCollisionObject& object,
                                        const btCollisionWorld::LocalShapeInfo* info) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (!info || !shape.isCompound()) return shape;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  int child = info->m_triangleIndex;
  return child >= 0 && child < compound.getNumChildShapes() ? *compound.getChildShape(child) : shape;
}

}  // namespace engine
