// The joint between the camera and the weapon holder. It tilts the weapon to
// where the free aim points (the look controller's aim offset) and publishes
// the offsets the weapon adds to its angles (`animOffsetTarget`: x pitch,
// y yaw, z roll, degrees). `deadzoneZooming` turns free aim on while zoomed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class WeaponPivot : public engine::Component {
  ENGINE_TYPE(WeaponPivot, engine::Component)
 public:
  bool deadzoneZooming = false;
  float rollPerYaw = 0.5f;  // degrees the weapon leans per degree of free aim sideways
  engine::Vec3 animOffsetTarget;

  // Flips free-aim zooming; returns the new state.
  bool ToggleDeadzoneZooming();
  void Toggle() { ToggleDeadzoneZooming(); }

  static void Describe(engine::TypeBuilder<WeaponPivot>& t) {
    t.Field("deadzoneZooming", &WeaponPivot::deadzoneZooming)
        .Field("rollPerYaw", &WeaponPivot::rollPerYaw)
        .Method("ToggleDeadzoneZooming", &WeaponPivot::Toggle);
  }

 protected:
  void LateUpdate() override;
};

}  // namespace kit
