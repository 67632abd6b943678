/*
 * Passes body operations on to the scene's world, which holds the live motion state. Setters and
 * forces first call Synced, so that edited fields and transform changes reach the world before the
 * operation, and go on only if it answers a valid handle. Getters read the world without that push
 * and fall back to zero or to the transform while scene_ is null.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // A component destroyed while its body exists must leave the scene before its memory goes.
  if (scene_) scene_->Forget(*this);
}

void Rigidbody::OnEnable() {
  // With no current scene the component simply stays without a body.
  if (PhysicsScene* scene = PhysicsScene::Current()) scene->Enable(*this);
}

void Rigidbody::OnDisable() {
  if (scene_) scene_->Disable(*this);
}

BodySettings Rigidbody::Settings() const {
  return {mass, useGravity, isKinematic, drag, angularDrag, maxAngularVelocity};
}

BodyId Rigidbody::Synced() {
  if (scene_) scene_->Push(*this);
  return id_;
}

Vec3 Rigidbody::velocity() const { return scene_ ? scene_->world().Velocity(id_) : Vec3::Zero(); }

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (BodyId id = Synced()) scene_->world().SetVelocity(id, velocity);
}

Vec3 Rigidbody::angularVelocity() const {
  return scene_ ? scene_->world().AngularVelocity(id_) : Vec3::Zero();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (BodyId id = Synced()) scene_->world().SetAngularVelocity(id, velocity);
}

Vec3 Rigidbody::position() const {
  return scene_ ? scene_->world().BodyPosition(id_) : transform().position();
}

Quat Rigidbody::rotation() const {
  return scene_ ? scene_->world().BodyRotation(id_) : transform().rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
  // The transform must change first, since Synced is what carries it to the body. Without a body,
  // just the object moves.
  transform().SetPosition(position);
  Synced();
}

void Rigidbody::SetRotation(Quat rotation) {
  transform().SetRotation(rotation);
  Synced();
}

void Rigidbody::MovePosition(Vec3 position) {
  if (BodyId id = Synced()) {
    // rotation() is read after Synced, so a transform change made just before this call is part of
    // the pose that is kept.
    scene_->world().SetBodyPose(id, position, rotation());
    followBody_ = true;
  }
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (BodyId id = Synced()) {
    scene_->world().SetBodyPose(id, position(), rotation);
    followBody_ = true;
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (BodyId id = Synced()) scene_->world().AddForce(id, force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (BodyId id = Synced()) scene_->world().AddTorque(id, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  if (BodyId id = Synced()) scene_->world().AddRelativeTorque(id, torque, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (BodyId id = Synced()) scene_->world().AddForceAtPosition(id, force, position, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (BodyId id = Synced())
    scene_->world().AddExplosionForce(id, force, position, radius, upwardsModifier, mode);
}

}  // namespace engine
