/*
 * Defines the special members where Bullet's types are complete, which the unique_ptr members need
 * to delete what they own.
 */
#include "engine/physics/PhysicsCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

PhysicsCollider::PhysicsCollider() = default;
PhysicsCollider::~PhysicsCollider() = default;
PhysicsCollider::PhysicsCollider(PhysicsCollider&&) noexcept = default;
PhysicsCollider& PhysicsCollider::operator=(PhysicsCollider&&) noexcept = default;

}  // namespace engine
