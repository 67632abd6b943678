/*
 * Places the camera once a frame in LateUpdate, where the third-person pull-back runs along the
 * forward direction the look controller gave the camera. A living player's camera goes to the eye
 * and then perhaps back from it; a dead player's goes to DeathView, which sinks from the last
 * eyeHeight_ the living path stored. The zoom runs before that split, so it still widens after
 * death. The stored setting and the zoom share normalFov_, the width an unzoomed view returns to.
 */
#include "kit/camera/CameraController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/inventory/WeaponSlot.h"
#include "kit/platform/StoredSetting.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr float kCameraRadius = 0.2f;  // kept clear of walls in third person
constexpr std::uint32_t kViewMask = layers::kLevelGeometry;
}  // namespace

void CameraController::OnEnable() {
  if (useFarSetting) ApplyFarSetting();
  ApplyFieldOfViewSetting();
}

void CameraController::ApplyFieldOfViewSetting() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  // Taken before a zoom can change the camera; read later, a narrowed width would pass for the
  // normal one.
  if (normalFov_ < 0) normalFov_ = camera->fieldOfView;
  const auto stored = StoredSetting::Whole(kFieldOfViewKey, kMinFieldOfViewSetting, kMaxFieldOfViewSetting);
  if (!stored) return;
  // Out of a zoom the view takes the new width at once; in one, when the zoom ends.
  if (camera->fieldOfView == normalFov_) camera->fieldOfView = static_cast<float>(*stored);
  // Set last, because the test above needs the old width to tell whether a zoom is under way.
  normalFov_ = static_cast<float>(*stored);
}

void CameraController::ApplyFarSetting() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || !engine::PlayerPrefs::HasKey(kFarKey)) return;
  int far = engine::PlayerPrefs::GetInt(kFarKey, 0);
  if (far <= 0) {
    engine::Log::Warning("CameraController: stored \"FAR\" " + std::to_string(far) +
                         " is not a distance; kept " + std::to_string(camera->farClipPlane));
    return;
  }
  camera->farClipPlane = static_cast<float>(far);
}

void CameraController::LateUpdate() {
  PlayerController* player = playerObj ? playerObj->GetComponent<PlayerController>() : nullptr;
  if (!player) return;
  MovementController* body = player->movement();
  if (InputMapper* input = player->input();
      input && input->Pressed(InputAction::ToggleView) && !player->dead())
    thirdPerson = !thirdPerson;
  rotating = player->dead();
  FollowZoom(*player, engine::Time::unscaledDeltaTime());
  if (rotating) {
    DeathView(engine::Time::deltaTime());
    return;
  }
  eyeHeight_ = body ? body->camMidHeight : transform().localPosition().y;
  Vec3 local(0, eyeHeight_, 0);
  if (camAndWeapAnims) local += camAndWeapAnims->camPosAnim;
  // Rewritten from the eye in every living frame, so one frame's pull-back never adds to the next.
  transform().SetLocalPosition(local);
  if (thirdPerson) PlaceThirdPerson();
}

// Unscaled time: a zoom ends at its pace even while a completion slows the clock.
void CameraController::FollowZoom(const PlayerController& player, float dt) {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  if (normalFov_ < 0) normalFov_ = camera->fieldOfView;
  float target = normalFov_;
  if (player.zoomed && !player.dead()) {
    const WeaponInventory* inventory = player.inventory();
    const WeaponSlot* weapon = inventory ? inventory->CurrentSlot() : nullptr;
    const float own = weapon ? weapon->ZoomFieldOfView() : 0;
    target = own > 0 ? own : zoomFieldOfView;
  }
  target = engine::Mathf::Clamp(target, engine::Camera::kMinFieldOfView, engine::Camera::kMaxFieldOfView);
  // With the defaults, going from 100 to 55 degrees at 240 per second takes about 0.19 s.
  camera->fieldOfView = engine::Mathf::MoveTowards(camera->fieldOfView, target, zoomFovSpeed * dt);
}

void CameraController::PlaceThirdPerson() {
  Vec3 eye = transform().position();
  Vec3 back = -transform().forward();
  float distance = zoomDistance;
  engine::RaycastHit hit;
  // A hit at 2 m puts the camera 1.8 m back; one nearer than 0.2 m gives 0, so the camera never
  // ends up in front of the eye.
  if (engine::Physics::SphereCast(eye, kCameraRadius, back, hit, zoomDistance, kViewMask))
    distance = std::max(hit.distance - kCameraRadius, 0.0f);
  transform().SetPosition(eye + back * distance);
}

void CameraController::DeathView(float dt) {
  // Still negative if the player was dead before a living frame stored a height.
  if (eyeHeight_ < 0) eyeHeight_ = transform().localPosition().y;
  eyeHeight_ = engine::Mathf::MoveTowards(eyeHeight_, deathCamHeight, deathCamSpeed * dt);
  deathTurn_ += deathCamTurnSpeed * dt;
  transform().SetLocalPosition(Vec3(0, eyeHeight_, 0));
  // Negative x looks up, as in LookController::Apply. The turn keeps adding up, a full circle in
  // 14.4 s at 25 degrees per second.
  transform().SetLocalRotation(engine::Quat::Euler(-20, deathTurn_, 30));
}

}  // namespace kit
