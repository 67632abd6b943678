// Turns the view from the look input: yaw turns the player's body, pitch the
// camera, both by look units × `sensitivity` (the stored "Sensitivity" when
// enabled, if `useSensitivitySetting`), plus exact scripted turns. With
// `invertLookY` (the stored "InvertLookY" when enabled) the look input's
// pitch turns the other way; scripted turns are exact and never inverted. Pitch is
// held to ±89°. The weapon's kick adds to the recoil offsets, which return to
// rest on their own. With deadzone aiming (free aim) the input first moves the
// aim inside a small window (`aimOffset`, shown by the weapon pivot) and turns
// the view only past its edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/platform/KitProfileKeys.h"

namespace kit {

class PlayerController;

class LookController : public engine::Component {
  ENGINE_TYPE(LookController, engine::Component)
 public:
  static constexpr const char* kSensitivityKey = profilekeys::kSensitivity;
  static constexpr const char* kInvertLookYKey = profilekeys::kInvertLookY;

  float sensitivity = 1.2f;  // degrees per look unit
  bool useSensitivitySetting = true;
  bool invertLookY = false;  // looking up by the mouse or the stick turns the view down
  float minPitch = -89, maxPitch = 89;
  float recoilReturnSpeed = 6;  // 1/s: the share of the recoil offset that returns per second
  bool freeAim = false;         // deadzone aiming even unzoomed
  float horizontalDeadzone = 8, verticalDeadzone = 5;  // degrees of free aim each way

  float yaw = 0;           // degrees, of the player's body
  float pitch = 0;         // degrees, positive up
  float verticalLook = 0;  // the view's pitch including recoil, positive up
  float recoilX = 0;       // degrees right the weapon's kick turned the view
  float recoilY = 0;       // degrees up
  bool deadzoneAiming = false;
  engine::Vec3 aimOffset;  // x yaw, y pitch of the aim inside the deadzone

  void ApplySensitivitySetting();
  void ApplyInvertSetting();

  static void Describe(engine::TypeBuilder<LookController>& t) {
    t.Field("sensitivity", &LookController::sensitivity)
        .Field("useSensitivitySetting", &LookController::useSensitivitySetting)
        .Field("invertLookY", &LookController::invertLookY)
        .Field("minPitch", &LookController::minPitch)
        .Field("maxPitch", &LookController::maxPitch)
        .Field("recoilReturnSpeed", &LookController::recoilReturnSpeed)
        .Field("freeAim", &LookController::freeAim)
        .Field("horizontalDeadzone", &LookController::horizontalDeadzone)
        .Field("verticalDeadzone", &LookController::verticalDeadzone)
        .Method("ApplySensitivitySetting", &LookController::ApplySensitivitySetting)
        .Method("ApplyInvertSetting", &LookController::ApplyInvertSetting);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Turn(engine::Vec3 delta);
  void ReturnRecoil(float dt);
  void Apply();
  bool DeadzoneAiming() const;

  engine::Ref<PlayerController> player_;
};

}  // namespace kit
