/*
 * Derives world values from the parent chain and turns world-space writes into local ones. A read
 * that finds the cache stale recomputes it from the parent's world values, climbing as far as the
 * first fresh ancestor. World setters convert through the parent and then use the local setters,
 * so staleness and the watcher's list are handled in one place, Assign and Invalidate.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MovedTransforms.h"

namespace engine {

namespace {
// A zero divisor gives 0 on that axis instead of infinity or NaN: (4, 5, 6) by (2, 0, 1) is (2, 0,
// 6).
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform::~Transform() {
  if (watcher_) watcher_->Remove(*this);
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Recompute() const {
  const Transform* p = parent();
  if (!p) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const Cache& up = p->World();
    // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, local x = 1
    // lands at 12.
    world_.position_ = up.position_ + up.rotation_ * Vec3::Scale(up.scale_, localPosition_);
    world_.rotation_ = up.rotation_ * localRotation_;
    world_.scale_ = Vec3::Scale(up.scale_, localScale_);
  }
  stale_ = false;
}

void Transform::Invalidate() {
  // A stale part's subtree is stale already (reading a child refreshes its
  // parents first), so the walk stops there; the part itself still tells its
  // watcher, which may have read it without refreshing.
  Queue();
  if (stale_) return;
  stale_ = true;
  for (GameObject* child : owner_->children()) child->transform().Invalidate();
}

void Transform::Queue() {
  if (watcher_) watcher_->Add(*this);
}

void Transform::NoteLayerChange() {
  Queue();
  if (watcher_) watcher_->layerChanged_ = true;
}

void Transform::Watch(MovedTransforms& list) {
  watcher_ = &list;
  ++watches_;
}

void Transform::Unwatch() {
  // Two calls of Watch need two of Unwatch before the transform leaves the list; a surplus call
  // does nothing.
  if (watches_ == 0 || --watches_ > 0) return;
  if (watcher_) watcher_->Remove(*this);
  watcher_ = nullptr;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Cache& w = World();
  // Undoes the steps of Recompute in reverse order: x = 12 becomes 12 - 10 = 2, then 2 / 2 = 1.
  return SafeDivide(w.rotation_.Inverse() * (world - w.position_), w.scale_);
}

void Transform::Translate(Vec3 delta, bool self) {
  SetPosition(position() + (self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 euler, bool self) {
  Quat q = Quat::Euler(euler);
  // The side of the product picks the axes: on the right the turn is about the object's own, on
  // the left about the world's.
  if (self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(dir, worldUp));
}

}  // namespace engine
