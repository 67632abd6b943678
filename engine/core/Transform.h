// Position, rotation and scale of an object relative to its parent, and the
// world-space views of them. World values are cached: a write marks the
// transform and everything below it stale (stopping at parts already stale,
// whose subtrees are too), and the next read recomputes from the parent.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class MovedTransforms;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
  void SetLocalRotation(Quat q) { Assign(localRotation_, q.Normalized()); }
  void SetLocalScale(Vec3 s) { Assign(localScale_, s); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const { return World().position_; }
  Quat rotation() const { return World().rotation_; }
  Vec3 lossyScale() const { return World().scale_; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const {
    const Cache& w = World();
    return w.position_ + w.rotation_ * Vec3::Scale(w.scale_, local);
  }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Moves by `delta` in world space (or in own axes when `self` is true).
  void Translate(Vec3 delta, bool self = false);
  // Rotates by Euler angles in own axes (or world axes when `self` is false).
  void Rotate(Vec3 euler, bool self = true);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // The parent link changed: this part and everything below it are stale.
  void Invalidate();
  // The object's layer changed: the watcher hears of it as of a move, and
  // that a layer changed.
  void NoteLayerChange();

  // A watcher (physics) counts itself in for each thing it keeps in step with
  // this transform, and reads `list` for the transforms that moved since.
  // All watches of one transform go through the same list.
  void Watch(MovedTransforms& list);
  void Unwatch();

 private:
  friend class MovedTransforms;

  struct Cache {
    Vec3 position_;
    Quat rotation_;
    Vec3 scale_ = Vec3::One();
  };

  // Writes a local value and marks the world views stale, unless the field
  // holds those very bits already: a soldier told every frame to face the
  // way it faces then moves nothing below it and wakes no watcher. Bits, not
  // ==, so that a write of -0 over 0 still counts.
  template <typename T>
  void Assign(T& field, const T& value) {
    if (SameBits(field, value)) return;
    field = value;
    Invalidate();
  }
  const Cache& World() const {
    if (stale_) Recompute();
    return world_;
  }
  void Recompute() const;
  void Queue();

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable Cache world_;
  mutable bool stale_ = true;
  MovedTransforms* watcher_ = nullptr;
  int watches_ = 0;
  int movedSlot_ = -1;  // place in the watcher's list, -1 when not there
};

}  // namespace engine
