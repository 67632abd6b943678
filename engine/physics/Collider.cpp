#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // A collider whose object was never torn down through its hooks must still
  // leave no record pointing at it.
  if (scene_) scene_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return body_ ? GetComponent<Rigidbody>() : nullptr; }

void Collider::Awake() {
  if (PhysicsScene* scene = PhysicsScene::Current()) scene->Register(*this);
}

void Collider::OnEnable() {
  if (scene_) scene_->Enable(*this);
}

void Collider::OnDisable() {
  if (scene_) scene_->Disable(*this);
}

void Collider::OnDestroy() {
  if (scene_) scene_->Unregister(*this);
}

ColliderDesc Collider::Desc() {
  Pose world = PhysicsScene::PoseOf(*gameObject());
  ColliderDesc desc;
  desc.shape = Shape();
  // An attached collider sits at its body's origin, which is this object's.
  desc.pose = body_ ? Pose{Vec3::Zero(), Quat::Identity(), world.scale} : world;
  desc.body = body_;
  desc.layer = static_cast<std::uint32_t>(gameObject()->layer());
  desc.isTrigger = isTrigger;
  desc.enabled = isActiveAndEnabled();
  desc.user = this;
  return desc;
}

}  // namespace engine
