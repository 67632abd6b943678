// Position, rotation and scale of an object relative to its parent, and the
// world-space views of them. World values are derived on request from the
// parent chain, so they are never stale.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NoteChange();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    NoteChange();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    NoteChange();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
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

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Moves by `delta` in world space (or in own axes when `self` is true).
  void Translate(Vec3 delta, bool self = false);
  // Rotates by Euler angles in own axes (or world axes when `self` is false).
  void Rotate(Vec3 euler, bool self = true);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // Counts every change to any transform, parent or layer in the program, so
  // that caches of world poses (physics) can skip their check when nothing moved.
  static std::uint64_t ChangeCount() { return changeCount_; }
  static void NoteChange() { ++changeCount_; }

 private:
  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  inline static std::uint64_t changeCount_ = 0;
};

}  // namespace engine
