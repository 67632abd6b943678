// The world's record of one rigid body: its Bullet body and compound shape,
// the colliders attached to it, and the forces and impulses added since the
// last step. Additions are kept in velocity terms and applied together at the
// start of the next step, so reading the velocity right after AddForce still
// shows the old value, as game code expects.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsBody {
 public:
  BodySettings settings;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderId> colliders;  // in attach order; the compound's children follow it

  PhysicsBody();
  ~PhysicsBody();
  PhysicsBody(PhysicsBody&&) noexcept;
  PhysicsBody& operator=(PhysicsBody&&) noexcept;

  bool IsDynamic() const { return !settings.isKinematic; }

  // World-space force or torque; the caller ensures the body is dynamic.
  void AddForce(Vec3 force, ForceMode mode);
  void AddTorque(Vec3 torque, ForceMode mode);
  // Folds the additions into the velocities, then applies drag and the
  // angular velocity cap for a step of dt seconds.
  void ApplyPending(float dt);
  void ClearPending();

 private:
  Vec3 acceleration;
  Vec3 velocityChange;
  Vec3 angularAcceleration;
  Vec3 angularVelocityChange;
};

}  // namespace engine
