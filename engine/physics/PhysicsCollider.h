// The world's record of one collider and the Bullet objects it owns. A
// collider on a body that is solid and enabled lives as a child of the body's
// compound shape; every other enabled collider (static ones, and triggers
// anywhere) has a collision object of its own.
#pragma once

#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

struct PhysicsCollider {
  ColliderDesc desc;
  std::unique_ptr<btConvexShape> shape;       // built for desc.shape at desc.pose.scale
  std::unique_ptr<btCollisionObject> object;  // set while HasOwnObject()

  PhysicsCollider();
  ~PhysicsCollider();
  PhysicsCollider(PhysicsCollider&&) noexcept;
  PhysicsCollider& operator=(PhysicsCollider&&) noexcept;

  bool InBodyShape() const { return desc.enabled && desc.body && !desc.isTrigger; }
  bool HasOwnObject() const { return desc.enabled && !InBodyShape(); }
  // Static and solid: bodies may rest on it.
  bool IsStaticSolid() const { return !desc.body && !desc.isTrigger; }
};

}  // namespace engine
