/*
 * Gathers forces and torques as pending accelerations and velocity changes, which ApplyPending
 * turns into one update of the Bullet body's velocities; the special members sit here because
 * Bullet's types are complete here.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;
PhysicsBody::PhysicsBody(PhysicsBody&&) noexcept = default;
PhysicsBody& PhysicsBody::operator=(PhysicsBody&&) noexcept = default;

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      // With a mass of 2, a force of 10 becomes an acceleration of 5 and adds 0.1 m/s over a step
      // of 0.02 s; as an Impulse it adds 5 m/s whatever dt is.
      acceleration += force / settings.mass;
      break;
    case ForceMode::Acceleration:
      acceleration += force;
      break;
    case ForceMode::Impulse:
      velocityChange += force / settings.mass;
      break;
    case ForceMode::VelocityChange:
      velocityChange += force;
      break;
  }
}

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
  // The world inertia is read now, so a turn of the body before the step does not change this
  // addition.
  Vec3 perInertia = FromBullet(rigid->getInvInertiaTensorWorld() * ToBullet(torque));
  switch (mode) {
    case ForceMode::Force:
      angularAcceleration += perInertia;
      break;
    case ForceMode::Acceleration:
      angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      angularVelocityChange += perInertia;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange += torque;
      break;
  }
}

void PhysicsBody::ApplyPending(float dt) {
  btVector3 linear = rigid->getLinearVelocity() + ToBullet(acceleration * dt + velocityChange);
  btVector3 angular =
      rigid->getAngularVelocity() + ToBullet(angularAcceleration * dt + angularVelocityChange);
  ClearPending();
  linear /= 1.0f + settings.drag * dt;
  angular /= 1.0f + settings.angularDrag * dt;
  float spin = angular.length();
  // Scaling the whole vector keeps the spin axis. The cap is never negative, so a zero spin skips
  // the division.
  if (spin > settings.maxAngularVelocity) angular *= settings.maxAngularVelocity / spin;
  rigid->setLinearVelocity(linear);
  rigid->setAngularVelocity(angular);
}

void PhysicsBody::ClearPending() {
  acceleration = velocityChange = angularAcceleration = angularVelocityChange = {};
}

}  // namespace engine
