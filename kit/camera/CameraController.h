// The main camera at the player's eye. It names the player object and the
// weapon holder for the weapons, follows the eye height of the body's stance,
// can pull back behind the player (third person, ToggleView input), lowers
// and turns the view by itself once the player is dead (`rotating`), and
// applies the stored view distance "FAR" to the far clipping plane and the
// stored "FieldOfView" (60 to 100 degrees, vertical) to the camera when enabled. While the player zooms, the
// field of view narrows to the current weapon's zoom (or `zoomFieldOfView` when the weapon names none) at
// `zoomFovSpeed`, and widens back to the camera's own when the zoom ends.
// The look controller turns it; this places it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/platform/KitProfileKeys.h"

namespace kit {

class PlayerController;

class CameraController : public engine::Component {
  ENGINE_TYPE(CameraController, engine::Component)
 public:
  static constexpr const char* kFarKey = profilekeys::kFar;
  static constexpr const char* kFieldOfViewKey = profilekeys::kFieldOfView;
  // The player's choice of field of view, degrees of the vertical view.
  static constexpr int kMinFieldOfViewSetting = 60, kMaxFieldOfViewSetting = 100;

  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;  // the weapon holder
  engine::Ref<CamAndWeapAnims> camAndWeapAnims;
  bool useFarSetting = true;
  bool thirdPerson = false;
  float zoomDistance = 3;        // m behind the eye in third person
  float deathCamHeight = 0.3f;   // m above the feet the view sinks to on death
  float deathCamSpeed = 1.5f;    // m/s it sinks
  float deathCamTurnSpeed = 25;  // degrees per second it turns
  float zoomFieldOfView = 55;    // degrees, zoomed with a weapon that names no zoom of its own
  float zoomFovSpeed = 240;      // degrees per second the view narrows or widens

  bool rotating = false;  // the camera turns the view by itself (death)

  void ApplyFarSetting();
  // The stored field of view becomes the camera's own (the one a zoom widens back to).
  void ApplyFieldOfViewSetting();

  static void Describe(engine::TypeBuilder<CameraController>& t) {
    t.Field("playerObj", &CameraController::playerObj)
        .Field("weaponObj", &CameraController::weaponObj)
        .Field("camAndWeapAnims", &CameraController::camAndWeapAnims)
        .Field("useFarSetting", &CameraController::useFarSetting)
        .Field("thirdPerson", &CameraController::thirdPerson)
        .Field("zoomDistance", &CameraController::zoomDistance)
        .Field("deathCamHeight", &CameraController::deathCamHeight)
        .Field("deathCamSpeed", &CameraController::deathCamSpeed)
        .Field("deathCamTurnSpeed", &CameraController::deathCamTurnSpeed)
        .Field("zoomFieldOfView", &CameraController::zoomFieldOfView)
        .Field("zoomFovSpeed", &CameraController::zoomFovSpeed)
        .Method("ApplyFarSetting", &CameraController::ApplyFarSetting)
        .Method("ApplyFieldOfViewSetting", &CameraController::ApplyFieldOfViewSetting);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void PlaceThirdPerson();
  void DeathView(float dt);
  void FollowZoom(const PlayerController& player, float dt);

  float eyeHeight_ = -1;  // below 0 until placed
  float normalFov_ = -1;  // the camera's own field of view; below 0 until read
  float deathTurn_ = 0;
};

}  // namespace kit
