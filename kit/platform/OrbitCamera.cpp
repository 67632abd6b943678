#include "kit/platform/OrbitCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace kit {

namespace {
// An angle in [0, 360) as the signed angle in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void OrbitCamera::Start() {
  // A target set in content: orbit it from where the camera was placed.
  if (target && !aimed_) SetTarget(target.Get());
}

void OrbitCamera::SetTarget(engine::GameObject* look) {
  target.Reset(look);
  aimed_ = true;
  engine::Vec3 angles = transform().eulerAngles();
  yaw_ = Signed(angles.y);
  pitch_ = Signed(angles.x);
  if (look) distance = engine::Vec3::Distance(transform().position(), look->transform().position());
  Hold();
}

void OrbitCamera::Drag(float dxPixels, float dyPixels) {
  if (!std::isfinite(dxPixels) || !std::isfinite(dyPixels)) return;
  yaw_ += dxPixels * xSpeed;
  pitch_ -= dyPixels * ySpeed;  // dragging up looks from lower down, as on every showcase
  Hold();
}

void OrbitCamera::Zoom(float metres) {
  if (!std::isfinite(metres)) return;
  distance -= metres;
  Hold();
}

void OrbitCamera::Hold() {
  pitch_ = engine::Mathf::Clamp(pitch_, yMinLimit, yMaxLimit);
  if (limitYaw)
    yaw_ = engine::Mathf::Clamp(yaw_, xMinLimit, xMaxLimit);
  else
    yaw_ = std::remainder(yaw_, 360.0f);
  distance = engine::Mathf::Clamp(distance, minDistance, maxDistance);
}

void OrbitCamera::LateUpdate() {
  engine::GameObject* look = target.Get();
  if (!look) return;
  engine::Quat rotation = engine::Quat::Euler(pitch_, yaw_, 0);
  transform().SetPositionAndRotation(look->transform().position() + rotation * engine::Vec3(0, 0, -distance),
                                     rotation);
}

}  // namespace kit
