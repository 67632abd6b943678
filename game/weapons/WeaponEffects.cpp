// What shows a shot: the muzzle flash with its light and smoke, barrel smoke
// after sustained fire, a shell from the pool, and a tracer per pellet.
//
// Each effect waits only while the third-person muzzle is not ready; in first
// person it shows in the frame of the shot, so the weapon shows it at once and
// starts a routine only when there is something to wait for.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/ShellCasing.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {
using engine::Vec3;
constexpr float kMuzzleLightIntensity = 8;
constexpr float kBarrelSmokeWait = 0.45f;
constexpr float kFireSmokePause = 0.1f;  // s after a shot in which held fire keeps the barrel smoke back
}  // namespace

// True only in third person with the muzzle not active. A reload lifts the hold, so a waiting
// effect then shows instead of waiting the reload out.
bool WeaponBehavior::EffectHold() const { return !muzzActive && thirdPerson() && !reloading(); }

// In third person the offset is ignored: the point is the smoke object, or the shot origin without
// one. In first person mainCam_ must be set; z runs along the weapon's look direction, x and y
// along the camera's right and up. The zoomed form drops x, and y too unless keepUp is set, so an
// offset of (0.1, 0.2, 0.5) adds only the 0.5.
Vec3 WeaponBehavior::WeaponPoint(Vec3 offset, bool zoomedForm, bool keepUp) const {
  if (thirdPerson()) return thirdPersonSmokePos ? thirdPersonSmokePos->transform().position() : origin;
  const engine::Transform& cam = mainCam_->transform();
  Vec3 p = cam.position() + cam.forward() * smokeForward + weaponLookDirection * offset.z;
  if (!zoomedForm) return p + cam.right() * offset.x + cam.up() * offset.y;
  return keepUp ? p + cam.up() * offset.y : p;
}

void WeaponBehavior::EmitAt(engine::ParticleSystem& particles, Vec3 position) {
  particles.transform().SetPosition(position);
  // The rate serves as a particle count for one burst, so a rate of 10 emits 10 at once.
  particles.Emit(static_cast<int>(std::lround(particles.rateOverTime)));
}

engine::Routine WeaponBehavior::MuzzFlash() {
  // Tested here to avoid a pointless wait, and again in ShowMuzzleFlash because the object may go
  // away during the wait.
  if (!muzzleFlash) co_return;
  while (EffectHold()) co_await engine::NextFrame();
  ShowMuzzleFlash();
}

void WeaponBehavior::ShowMuzzleFlash() {
  if (!muzzleFlash || !mainCam_) return;
  const bool underWater = holdingBreath();
  // Under water there is neither light nor muzzle smoke; the flash still shows, in the inventory's
  // water colour.
  if (!underWater) {
    if (muzzleLightComponent && !thirdPerson()) {
      muzzleLightComponent->SetEnabled(true);
      muzzleLightComponent->intensity = kMuzzleLightIntensity;
    }
    if (useMuzzleSmoke && muzzleSmokeParticles) {
      muzzleSmokeColor.a = muzzleSmokeAlpha;
      if (muzzleSmokeComponent) muzzleSmokeComponent->material().SetColor("_TintColor", muzzleSmokeColor);
      EmitAt(*muzzleSmokeParticles, WeaponPoint(muzzleSmokeOffset, zoomed(), false));
    }
  }
  // The flag keeps a second smoke routine from starting while one runs; BarrelSmoke clears it at
  // its end. With barrelSmokeShots at its default of 0, a count of 0 is already enough.
  if (barrelSmokeParticles && useBarrelSmoke && bulletsJustFired >= barrelSmokeShots && !barrelSmokeActive) {
    barrelSmokeActive = true;
    StartRoutine("BarrelSmoke", BarrelSmoke());
  }
  const engine::Color water = inventory_ ? inventory_->waterMuzzleFlashColor : engine::Color{1, 1, 1, 1};
  muzzleFlashColor.r = underWater ? water.r : 1;
  muzzleFlashColor.g = underWater ? water.g : 1;
  muzzleFlashColor.b = underWater ? water.b : 1;
  muzzleFlashColor.a = engine::Random::Range(0.4f, 0.5f);
  if (engine::MeshRenderer* renderer = muzzleRendererComponent.Get()) {
    renderer->material().SetColor("_TintColor", muzzleFlashColor);
    renderer->SetEnabled(true);
    const engine::Quat roll = engine::Quat::Euler(0, 0, engine::Random::Range(0.0f, 360.0f));
    // Turns the renderer about its own z axis from its present rotation, so it keeps facing the
    // same way. The first-person flash object below has its local rotation replaced instead.
    if (thirdPerson()) renderer->transform().SetLocalRotation(renderer->transform().localRotation() * roll);
  }
  if (!thirdPerson())
    muzzleFlash->transform().SetLocalRotation(engine::Quat::Euler(0, 0, engine::Random::Range(0.0f, 360.0f)));
}

// The start time is noted before the first wait, so a duration of 0.45 s or
// less ends the smoke as soon as it would begin.
engine::Routine WeaponBehavior::BarrelSmoke() {
  while (!muzzActive && thirdPerson()) co_await engine::NextFrame();
  // Time spent waiting for the muzzle doesn't count towards the duration. That wait, unlike
  // EffectHold, isn't ended by a reload.
  const float start = engine::Time::time();
  co_await engine::WaitForSeconds(kBarrelSmokeWait);
  // The 0.45 s wait is part of the duration: a barrelSmokeDuration of 1 leaves about 0.55 s of
  // smoke.
  while (engine::Time::time() < start + barrelSmokeDuration) {
    const float now = engine::Time::time();
    const bool sprinting = movement_ && movement_->sprint;
    const bool throwing = inventory_ && inventory_->offhandThrowActive;
    // A melee attack, sprint or off-hand throw ends the smoke for good, whereas held fire only
    // pauses it below.
    if (now < lastMeleeTime + meleeAttackTime || sprinting || throwing) break;
    // At the default fireRate of 0.097 s the next shot falls inside the 0.1 s pause, so sustained
    // automatic fire holds the smoke back until the trigger is released or a reload begins.
    if (!(fireHeld() && !reloading() && now < shootStartTime + kFireSmokePause) && barrelSmokeParticles) {
      const bool zoomedForm = zoomed() && !(pivot_ && pivot_->deadzoneZooming);
      barrelSmokeParticles->transform().SetPosition(WeaponPoint(barrelSmokeOffset, zoomedForm, false));
      // Game time stands still at a time scale of 0, so the loop wouldn't run out and particles
      // would pile up in one place.
      if (engine::Time::timeScale() > 0)
        barrelSmokeParticles->Emit(static_cast<int>(std::lround(barrelSmokeParticles->rateOverTime)));
    }
    co_await engine::NextFrame();
  }
  barrelSmokeActive = false;
}

engine::Routine WeaponBehavior::SpawnShell() {
  while (EffectHold()) co_await engine::NextFrame();
  // The delay starts after the hold has ended, so the two waits add up.
  if (shellEjectDelay > 0) co_await engine::WaitForSeconds(shellEjectDelay);
  ShowShell();
}

void WeaponBehavior::ShowShell() {
  kit::ObjectPool* pool = pool_.Get();
  // Zooming with deadzone aiming counts as not zoomed, so the ordinary eject position is used.
  const bool zoomedForm = zoomed() && !(pivot_ && pivot_->deadzoneZooming);
  if (thirdPerson())
    shellEjectPos = shellEjectPositionTP;
  else
    shellEjectPos = shellEjectPositionZoom && zoomedForm ? shellEjectPositionZoom : shellEjectPosition;
  engine::GameObject* eject = shellEjectPos.Get();
  if (!pool || !eject) return;
  engine::GameObject* spawned =
      pool->Spawn(shellRBPoolIndex, eject->transform().position(), eject->transform().rotation());
  // Refers to the latest shell, and is emptied when the pool supplies none.
  shell.Reset(spawned);
  if (!spawned) return;
  const weapon_rules::ShellThrow scaling = weapon_rules::ShellScaling(shellScale.x, thirdPerson());
  spawned->transform().SetLocalScale(shellScale * scaling.scale);
  auto* casing = spawned->GetComponent<kit::ShellCasing>();
  if (!casing) return;
  // A pooled casing may still be running routines from its previous use, which would act on the
  // new throw.
  casing->StopAllRoutines();
  casing->playerRigidbody.Reset(playerObj ? playerObj->GetComponent<engine::Rigidbody>() : nullptr);
  casing->gunObj.Reset(gameObject());
  casing->duration = static_cast<float>(shellDuration);
  casing->rotateUp = shellRotateUp;
  casing->rotateSide = shellRotateSide;
  // Switched off while it changes parent, then on again, so that whatever runs on enabling finds
  // the casing's fields already set.
  spawned->SetActive(false);
  // Both views use the parent of the first-person eject position; without one the shell has no
  // parent.
  spawned->SetParent(shellEjectPosition && shellEjectPosition->parent() ? shellEjectPosition->parent()
                                                                        : nullptr);
  spawned->SetActive(true);
  // With Value() between 0 and 1, the default shellUp of 0.75 gives an upward part from 0.45 to
  // 0.825, so successive shells fly differently.
  shellEjectDirection = {shellSide * (0.7f + 0.4f * engine::Random::Value()),
                         shellUp * (0.6f + 0.5f * engine::Random::Value()),
                         shellForward * (0.4f + 0.2f * engine::Random::Value())};
  // The throw is relative to the eject point's axes in third person, and to the weapon's own in
  // first person.
  const engine::Transform& frame = thirdPerson() ? eject->transform() : transform();
  casing->Throw(frame.TransformDirection(shellEjectDirection) * (shellForce * scaling.force));
}

// The direction is taken by value because the routine can outlive the call; a reference could
// dangle after the first wait.
engine::Routine WeaponBehavior::EmitTracers(Vec3 tracerDirection) {
  while (EffectHold()) co_await engine::NextFrame();
  ShowTracer(tracerDirection);
}

void WeaponBehavior::ShowTracer(Vec3 tracerDirection) {
  kit::ImpactEffects* effects = impact_.Get();
  if (!effects || !mainCam_) return;
  if (thirdPerson()) {
    const Vec3 start = thirdPersonSmokePos ? thirdPersonSmokePos->transform().position() : origin;
    // The pellet's spread is added to the look direction. No swim distance applies here, and
    // tracerOrigin keeps its last first-person value.
    effects->BulletTracer(lookDirection + tracerDirection, start, tracerDistTp, 0, true);
    return;
  }
  const engine::Transform& cam = mainCam_->transform();
  Vec3 start = cam.position() + cam.forward() * smokeForward + weaponLookDirection * tracerOffset.z +
               cam.up() * tracerOffset.y;
  // Zooming drops only the sideways offset; the upward one stays, unlike the smoke positions
  // above.
  if (!zoomed()) start += cam.right() * tracerOffset.x;
  tracerOrigin = start;
  effects->BulletTracer(weaponLookDirection + tracerDirection, start, tracerDist, tracerSwimDist, true);
}
