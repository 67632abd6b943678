#include "kit/camera/WeaponPivot.h"

#include "kit/camera/LookController.h"

namespace kit {

bool WeaponPivot::ToggleDeadzoneZooming() {
  deadzoneZooming = !deadzoneZooming;
  return deadzoneZooming;
}

void WeaponPivot::LateUpdate() {
  engine::GameObject* root = gameObject()->root();
  auto* look = root ? root->GetComponent<LookController>() : nullptr;
  engine::Vec3 offset = look ? look->aimOffset : engine::Vec3();
  animOffsetTarget = {-offset.y, offset.x, -offset.x * rollPerYaw};
  // Yaw and roll are the weapon's to apply with its own smoothing; the pivot tilts.
  transform().SetLocalRotation(engine::Quat::Euler(animOffsetTarget.x, 0, 0));
}

}  // namespace kit
