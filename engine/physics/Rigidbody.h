// A rigid body on its object: the physics world moves the object's transform
// after every fixed step (dynamic bodies), or the transform moves the body
// (kinematic ones: set the transform, or use MovePosition/MoveRotation). The
// colliders on the same object make up its shape; its centre of mass is the
// object's origin.
//
// The body exists while the component is enabled on an active object;
// deactivating the object removes it (its colliders become static, then
// inactive too) and reactivating makes a fresh one at rest. Fields are read
// before every step and before each operation below, so code may change them
// at any time; the world replaces bad values (see BodySettings) with a log
// line each time they change.
//
// Forces are collected and take effect at the next fixed step (see
// ForceMode), so velocity() right after AddForce still shows the old value.
// Operations on a body that does not exist (disabled component, inactive
// object) do nothing; velocities then read zero and the pose is the object's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;

class Rigidbody : public Component {
  ENGINE_TYPE(Rigidbody, Component)
 public:
  ~Rigidbody() override;

  float mass = 1.0f;  // kg
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;                // 1/s
  float angularDrag = 0.05f;        // 1/s
  float maxAngularVelocity = 7.0f;  // rad/s

  Vec3 velocity() const;  // m/s
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(Vec3 velocity);

  // The body's pose in the world.
  Vec3 position() const;
  Quat rotation() const;
  // Teleports body and object.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  // Moves the body now, so that a kinematic body sweeps dynamic ones aside in
  // the next step; the object's transform follows after that step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Torque about the body's own axes.
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // The force at the centre of mass plus the torque of applying it at `position` (world).
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`: full `force` at the centre falling
  // linearly to nothing at `radius` (measured to the body's nearest point),
  // nothing beyond it; radius 0 means no falloff and no limit. The push comes
  // from `upwardsModifier` metres below the explosion, which lifts bodies.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;

  BodySettings Settings() const;
  // Brings the world up to date with this body's fields and transform and
  // answers its handle (none while it has no body).
  BodyId Synced();

  PhysicsScene* scene_ = nullptr;  // set while the body exists
  BodyId id_;
  BodySettings pushedSettings_;
  Pose syncedPose_;          // the transform's world pose when body and object last agreed
  bool followBody_ = false;  // a kinematic body was moved directly: the transform follows
  int listed_ = -1;          // index in PhysicsScene's bodies, -1 while it has none
};

}  // namespace engine
