/*
 * Turns look input into the body's yaw and the camera's pitch once a frame. Update gathers the
 * input, settles whether free aim is on, and then runs Turn, ReturnRecoil and Apply in that order,
 * so what is shown includes this frame's input and decay. Recoil stays apart from yaw and pitch
 * and is added only in Apply, so as it fades the view comes back to where the player aimed.
 */
#include "kit/camera/LookController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/input/InputMapper.h"
#include "kit/platform/StoredSetting.h"
#include "kit/player/PlayerController.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr float kAimCentreSpeed = 60;  // degrees per second the free aim re-centres when it ends

// The signed part of value beyond the window: with a limit of 8, 10 gives 2, -10 gives -2 and 5
// gives 0.
float Excess(float value, float limit) {
  if (value > limit) return value - limit;
  if (value < -limit) return value + limit;
  return 0;
}
}  // namespace

void LookController::Awake() {
  player_.Reset(GetComponent<PlayerController>());
  // Starts from the body's placed heading; otherwise the first Apply would snap it to 0.
  yaw = transform().eulerAngles().y;
}

void LookController::OnEnable() {
  if (useSensitivitySetting) ApplySensitivitySetting();
  ApplyInvertSetting();
}

void LookController::ApplyInvertSetting() { invertLookY = StoredSetting::Flag(kInvertLookYKey); }

void LookController::ApplySensitivitySetting() {
  if (!engine::PlayerPrefs::HasKey(kSensitivityKey)) return;
  float stored = engine::PlayerPrefs::GetFloat(kSensitivityKey, sensitivity);
  // A NaN or infinity would stay in yaw for good, since each frame builds on the last.
  if (!std::isfinite(stored) || stored <= 0) {
    engine::Log::Warning("LookController: stored \"Sensitivity\" " + std::to_string(stored) +
                         " is not usable; kept " + std::to_string(sensitivity));
    return;
  }
  sensitivity = stored;
}

bool LookController::DeadzoneAiming() const {
  PlayerController* player = player_.Get();
  if (!player) return freeAim;
  CameraController* camera = player->cameraController();
  // Third person rules out free aim, even with freeAim set.
  if (camera && camera->thirdPerson) return false;
  WeaponPivot* pivot = player->pivot();
  return freeAim || (player->zoomed && pivot && pivot->deadzoneZooming);
}

void LookController::Update() {
  PlayerController* player = player_.Get();
  // A stopped clock (a pause menu) freezes the view too; the dead look through the death camera.
  if (engine::Time::timeScale() <= 0 || (player && player->dead())) return;
  InputMapper* input = player ? player->input() : GetComponent<InputMapper>();
  Vec3 delta;
  if (input) {
    const float lookY = input->Axis(InputAxis::LookY);
    delta = Vec3(input->Axis(InputAxis::LookX), invertLookY ? -lookY : lookY, 0) * sensitivity;
    // Added after the scaling and inversion, so these degrees arrive exact.
    delta += input->LookDegrees();
  }
  deadzoneAiming = DeadzoneAiming();
  Turn(delta);
  ReturnRecoil(engine::Time::deltaTime());
  Apply();
}

void LookController::Turn(Vec3 delta) {
  if (deadzoneAiming) {
    // With a window of 8, an aim at 7 moved by 3 reaches 10: the view turns 2 and the aim rests at
    // 8.
    aimOffset += delta;
    delta = {Excess(aimOffset.x, horizontalDeadzone), Excess(aimOffset.y, verticalDeadzone), 0};
    aimOffset -= delta;
  } else {
    aimOffset = Vec3::MoveTowards(aimOffset, Vec3::Zero(), kAimCentreSpeed * engine::Time::deltaTime());
  }
  yaw = std::fmod(yaw + delta.x, 360.0f);
  // Clamping the stored pitch means input past the limit is dropped, and turning back answers at
  // once.
  pitch = engine::Mathf::Clamp(pitch + delta.y, minPitch, maxPitch);
}

void LookController::ReturnRecoil(float dt) {
  // Exponential decay gives the same result at any frame rate: at 6 per second, about 55% is left
  // after 0.1 s.
  float keep = std::exp(-recoilReturnSpeed * dt);
  recoilX *= keep;
  recoilY *= keep;
}

void LookController::Apply() {
  verticalLook = engine::Mathf::Clamp(pitch + recoilY, minPitch, maxPitch);
  transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
  CameraController* camera = player_ ? player_->cameraController() : nullptr;
  if (!camera) return;
  // Sideways recoil turns only the camera, so a kick leaves the body's heading alone.
  Vec3 view(-verticalLook, recoilX, 0);
  // The animation clips' camera angles, in the share the stance shows.
  AimController* aim = player_->aim();
  if (camera->camAndWeapAnims && aim)
    view += Vec3::Scale(camera->camAndWeapAnims->camAngleAnim, aim->angleBobAmt);
  camera->transform().SetLocalRotation(engine::Quat::Euler(view));
}

}  // namespace kit
