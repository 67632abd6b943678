// How the held weapon looks and sounds from frame to frame: shading, the
// muzzle flash and light fading, shot pitch at the time scale, gun angles,
// roll, the return to rest while zoomed, and the flashlight.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/input/InputMapper.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {
using engine::Vec3;
constexpr float kShadeBlend = 5;  // per second toward the shade or white
constexpr float kGunAngleSmooth = 0.14f;
constexpr float kRollSmooth = 0.1f;
constexpr float kStrafeBlend = 7;
constexpr float kZoomReturnSpeed = 0.05f;  // units per second back to rest while zoomed
constexpr float kLitPosDrop = -0.25f;
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void WeaponBehavior::BlendToward(engine::Color target) {
  // Each frame closes a share of the remaining gap. At 60 frames per second that is 5 / 60, about
  // 8 percent, so the change is quick at first and then eases out.
  smoothedColor = engine::Color::Lerp(smoothedColor, target, engine::Time::smoothDeltaTime() * kShadeBlend);
  // Our surface colour is the material's own colour, so the shade tints it
  // rather than replacing it.
  for (size_t i = 0; i < materialList.size(); ++i) {
    engine::MeshRenderer* renderer = materialList[i].Get();
    if (!renderer) continue;
    // materialColors is read by the index of materialList, so the two lists must keep the same
    // length and order.
    const engine::Color base = materialColors[i];
    renderer->material().SetColor("_Color", {base.r * smoothedColor.r, base.g * smoothedColor.g,
                                             base.b * smoothedColor.b, base.a * smoothedColor.a});
  }
}

// Colours run 0..1, so the red channel is always below 255: unshaded weapons
// keep blending toward white every frame.
void WeaponBehavior::UpdateShading(float now) {
  if (!shadeWeapon) {
    if (smoothedColor.r < 255) BlendToward(kWhite);
    shaded = false;
    return;
  }
  // Only the line test is held to updateInterval; the blending below runs every frame, so the
  // colour still changes smoothly between tests.
  if (sunLightObj && mainCam_ && now - lastUpdate >= updateInterval) {
    lastUpdate = now;
    const engine::Transform& cam = mainCam_->transform();
    litPos = cam.position() + cam.up() * kLitPosDrop;
    // In manual mode shaded keeps its value. Otherwise anything in bulletMask between the point
    // below the camera and the sun counts as shade.
    if (!manualShadingMode)
      shaded = engine::Physics::Linecast(litPos, sunLightObj->transform().position(), bulletMask);
  }
  // Darkening compares only the red channel and stops once that has reached the shade's red.
  if (!shaded)
    BlendToward(kWhite);
  else if (smoothedColor.r > shadeColor.r)
    BlendToward(shadeColor);
}

void WeaponBehavior::UpdateFirePitches() {
  const float scale = engine::Time::timeScale();
  if (otherfx) otherfx->pitch = scale;
  // The shot's random pitch is multiplied by the time scale each frame, so sounds already playing
  // slow down too: 0.98 at half speed gives 0.49.
  const float firePitchNow = firePitch * scale;
  for (const auto* source : {&firefx, &autoFireAsource1, &autoFireAsource2})
    if (engine::AudioSource* s = source->Get()) s->pitch = firePitchNow;
}

void WeaponBehavior::ChooseMuzzleRenderer() {
  if (thirdPerson()) {
    muzzleRendererComponent = TPmuzzleRenderer;
    // The first-person flash is switched off here because FadeMuzzle tends only the chosen
    // renderer and would leave it lit after a change of view.
    if (FPmuzzleRenderer) FPmuzzleRenderer->SetEnabled(false);
  } else {
    muzzleRendererComponent = FPmuzzleRenderer;
  }
}

void WeaponBehavior::FadeMuzzle(float now) {
  const float dt = engine::Time::deltaTime();
  engine::MeshRenderer* renderer = muzzleRendererComponent.Get();
  if (muzzleFlash && renderer && renderer->enabled()) {
    // The alpha reaches 0 in one call and the renderer goes off in the next. ShowMuzzleFlash sets
    // the same colour again for each shot.
    if (muzzleFlashColor.a > 0) {
      muzzleFlashColor.a = std::max(muzzleFlashColor.a - muzzleFlashReduction * dt, 0.0f);
      renderer->material().SetColor("_TintColor", muzzleFlashColor);
    } else {
      renderer->SetEnabled(false);
    }
  }
  engine::Light* light = muzzleLightComponent.Get();
  if (!muzzleLightObj || !light) return;
  // The light belongs to first person. Clearing it every frame also puts out one that was lit just
  // before the view changed.
  if (thirdPerson()) {
    light->SetEnabled(false);
    light->intensity = 0;
    return;
  }
  if (!light->enabled()) return;
  if (light->intensity > 0) {
    // Full brightness lasts for muzzleLightDelay after the shot. From 8, a reduction of 100 per
    // second then takes 0.08 s to reach 0.
    if (now > shootStartTime + muzzleLightDelay)
      light->intensity = std::max(light->intensity - muzzleLightReduction * dt, 0.0f);
  } else {
    light->SetEnabled(false);
  }
}

void WeaponBehavior::SmoothGunAngles() {
  const float dt = engine::Time::smoothDeltaTime();
  // The pivot's yaw goes into the target rather than the result, so it is smoothed along with the
  // rest. gunAngleVel carries each axis's speed from frame to frame and must not be cleared in
  // between.
  const float yawOffset = pivot_ ? pivot_->animOffsetTarget.y : 0;
  gunAngles.x =
      weapon_rules::SmoothDampAngle(gunAngles.x, gunAnglesTarget.x, gunAngleVel.x, kGunAngleSmooth, dt);
  gunAngles.y = weapon_rules::SmoothDampAngle(gunAngles.y, gunAnglesTarget.y + yawOffset, gunAngleVel.y,
                                              kGunAngleSmooth, dt);
  gunAngles.z =
      weapon_rules::SmoothDampAngle(gunAngles.z, gunAnglesTarget.z, gunAngleVel.z, kGunAngleSmooth, dt);
  transform().SetLocalEulerAngles(gunAngles);
}

void WeaponBehavior::UpdateFlashlight() {
  if (!useLight || !mainCam_) return;
  if (spot && (!thirdPerson() || zoomed())) {
    engine::Transform& light = spot->transform();
    // The beam starts at the camera but points the way lightBaseObj faces, so it swings with the
    // weapon while staying close to the line of sight.
    light.SetPosition(mainCam_->transform().position());
    if (lightBaseObj) {
      engine::Quat facing = lightBaseObj->transform().rotation();
      if (flipLightFacing) facing = facing * engine::Quat::Euler(0, 180, 0);
      light.SetRotation(facing);
    }
  }
  if (input_ && (input_->Pressed(kit::InputAction::Flashlight) ||
                 (useZoomSwitch && input_->Pressed(kit::InputAction::Zoom))))
    ToggleFlashlight();
}

void WeaponBehavior::ToggleFlashlight() {
  PlayClick();
  lightOn = !lightOn;
  // Each part is set from lightOn rather than toggled by itself, so they cannot get out of step.
  if (lightConeMesh) lightConeMesh->SetEnabled(lightOn);
  if (spot) spot->SetEnabled(lightOn);
  if (point) point->SetEnabled(lightOn);
}

void WeaponBehavior::UpdateRoll(float now) {
  const float sdt = engine::Time::smoothDeltaTime();
  const bool backstab = player_ && player_->backstab;
  float target = 0;
  // For one fireRate after a shot the target stays 0, so the weapon levels out while firing. After
  // that a backstab takes precedence over a block.
  if (now - shootStartTime > fireRate) {
    if (zoomIsBlock && zoomed())
      target = backstab ? backstabRoll : blockRoll;
    else if (backstab)
      target = backstabRoll;
  }
  weapRollAmt = target;
  weapRollAmtSmoothed =
      weapon_rules::SmoothDampAngle(weapRollAmtSmoothed, weapRollAmt, rollAngleVel, kRollSmooth, sdt);
  strafeSmoothed = engine::Mathf::Lerp(strafeSmoothed, movement_ ? movement_->inputX : 0, sdt * kStrafeBlend);
  const float sway = aim_ ? aim_->sideSway * rollSwayAmt : 0;
  const float pivotRoll = pivot_ ? pivot_->animOffsetTarget.z : 0;
  const float animRoll =
      CamAndWeapAnimsComponent && aim_ ? CamAndWeapAnimsComponent->weapAngleAnim.z * aim_->angleBobAmt.z : 0;
  rollRot =
      initialRollAngle + weapRollAmtSmoothed + sway + pivotRoll - strafeSmoothed * strafeRoll - animRoll;
  if (!weaponMesh) return;
  engine::Transform& mesh = weaponMesh->transform();
  // This is the turn still missing, measured from the mesh's present angle. Applying it each frame
  // therefore does not build up, and a mesh already at rollRot is left alone.
  rollNeutralAngle = weapon_rules::DeltaAngle(mesh.localEulerAngles().z, rollRot);
  // Turning about the muzzle also shifts the mesh's position. While zoomed that shift is slowly
  // drawn back to the rest position; a zoom that blocks is left out.
  if (zoomed() && !zoomIsBlock)
    mesh.SetLocalPosition(
        Vec3::MoveTowards(mesh.localPosition(), weaponMeshInitalPos, sdt * kZoomReturnSpeed));
  // Without a muzzle flash the turn goes through shotOrigin. With neither, the roll is not
  // applied.
  const engine::GameObject* pivot = muzzleFlash ? muzzleFlash.Get() : shotOrigin.Get();
  if (!pivot || rollNeutralAngle == 0) return;
  // Turn about the model's own forward axis through the muzzle, so the muzzle stays put.
  const Vec3 through = pivot->transform().position();
  const engine::Quat turn = engine::Quat::AngleAxis(rollNeutralAngle, mesh.forward());
  // The offset from the muzzle is turned and added back. An offset of (1, 0, 0) turned 90 degrees
  // about z becomes (0, 1, 0). The axis is in world space, so turn stands on the left of the
  // rotation below.
  mesh.SetPosition(through + turn * (mesh.position() - through));
  mesh.SetRotation(turn * mesh.rotation());
}
