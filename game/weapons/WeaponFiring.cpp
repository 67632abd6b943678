// From the frame update's request to fire until the shot's rays, sweeps or
// projectiles are cast: the gates, the audio-clock schedule, the shot's
// sound and ammunition, and the shot routine.
//
// A gun shot has nothing to wait for, so its routine body runs at once
// without a routine of its own (no coroutine frame per shot); only a melee
// swing, which waits for its hit cast, becomes a routine.
#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/effects/ObjectPool.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"
#include "kit/projectiles/ArrowProjectile.h"
#include "kit/projectiles/GrenadeProjectile.h"

namespace {
using engine::Vec3;

constexpr double kSlowClockRate = 0.3;  // fire rates from here on use the game clock
constexpr double kEarliestShare = 0.8;  // a shot never leaves earlier than this share of fireRate
constexpr float kSprintMeleeWait = 0.15f;
constexpr float kPlayerPointHeight = 0.8f;
constexpr float kNoHitAimDistance = 20;
constexpr float kNearFirstHit = 1.5f;  // third person: a first hit this close to the player point stands
constexpr float kMeleeRadiusShare = 0.3f;
constexpr const char* kWaterTag = "Water";
constexpr const char* kShotRoutine = "FireOneShot";
}  // namespace

// The gates are asked before the schedule because ScheduleShot picks the clock and moves
// nextFireTime; a closed gate leaves the rhythm as it was.
void WeaponBehavior::Fire() {
  if (!contentError_.empty() || !movement_ || !mainCam_) return;
  const float now = engine::Time::time();
  if (!FireGatesOpen(now) || !ScheduleShot(now)) return;
  LeaveShot(now);
}

bool WeaponBehavior::FireGatesOpen(float now) {
  const kit::MovementController& m = *movement_;
  if (!meleeActive) {
    if (doReload && bulletsLeft <= 0) return false;
    if (!doReload && ammo <= 0) return false;
  }
  if (camera_ && (camera_->rotating || (disableFiring && camera_->thirdPerson))) return false;
  if (m.holdingBreath && !(meleeActive || (fireableUnderwater && !m.lowerGunForSwim))) {
    // cantFireState is the right to one click: spent here and given back by UpdateEmptyClick once
    // the trigger is up, so a held trigger under water clicks once. waterFireState holds back a
    // release shot in UpdateTrigger until then.
    if (cantFireState) {
      PlayClick();
      waterFireState = true;
      cantFireState = false;
    }
    return false;
  }
  if (!meleeActive && !(!doReload && ammo > 0)) {
    if (!singleShell() && reloading()) return false;
    // A shot may break into a single-shell reload, but not into a magazine reload. With
    // bulletsToReload = 1 that takes two rounds loaded and more than reloadTime since
    // reloadEndTime.
    if (singleShell() && reloading() &&
        !(bulletsLeft >= 2 * bulletsToReload && now - reloadEndTime > reloadTime))
      return false;
    if (singleShell() && !reloading() && bulletsLeft <= 0) return false;
  }
  if (!((canShoot && !switching()) || doReleaseFire || meleeActive)) return false;
  // recoveryTime is stamped when a lowered weapon comes back up, so an ordinary first-person shot
  // waits recoveryTimeAmt from there.
  if (!(now > recoveryTime + recoveryTimeAmt || thirdPerson() || doReleaseFire || meleeActive)) return false;
  return now > startTime + readyTimeAmt;
}

// Automatic fire keeps its rhythm on the audio clock, which runs steadily
// whatever the frame rate; when that clock stands still (audio off) the game
// clock takes over and the schedule starts again from it.
bool WeaponBehavior::ScheduleShot(float now) {
  const double dsp = engine::AudioSettings::dspTime();
  // oldTime is a sample UpdateEmptyClick took with the trigger up; a dspTime still equal to it
  // means the clock stands still.
  if (dsp != oldTime && fireRate < kSlowClockRate) {
    audioDisabled = false;
    time = dsp;
  } else {
    time = engine::Time::timeAsDouble();
    if (!audioDisabled) {
      // Times kept from one clock mean nothing on the other. audioDisabled limits this reset to
      // the change of clock; repeated in each call, it would wipe out the wait between shots.
      lastFireTime = nextFireTime = 0;
      audioDisabled = true;
    }
  }
  // With fireRate 0.1 and the last shot at 10.0, nothing leaves before 10.08, however large
  // schedulingTime is.
  if (time < lastFireTime + kEarliestShare * fireRate) return false;
  // After a pause the due time moves up to now; left in the past, it would let the following shots
  // out early to catch up.
  if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time;
  if (engine::Time::timeScale() < 1 && now < shootStartTime + fireRate) return false;
  // A shot may pass up to schedulingTime ahead of its due moment, which leaves room to queue its
  // sound for nextFireTime. Due at 10.1 with a lead of 0.02, it passes just after 10.08.
  return time > nextFireTime - schedulingTime;
}

void WeaponBehavior::LeaveShot(float now) {
  firePitch = engine::Random::Range(0.96f, 1.0f);
  if (isMeleeSwing()) {
    if (firefx) firefx->PlayOneShot(meleeSnd, fireVol);
    silentShots = true;
  } else {
    if (engine::Time::timeScale() != 1) {
      if (firefx) firefx->PlayOneShot(fireSnd, fireVol);
    } else {
      PlayerAltAutoFireSources(nextFireTime);
    }
    silentShots = initialSilentShots;
  }
  // The due time is recorded, not the moment of the call, so frame jitter does not add up: a shot
  // due at 10.1 but accepted at 10.09 puts the next at 10.2 when fireRate is 0.1.
  lastFireTime = nextFireTime;
  nextFireTime += fireRate;
  if (singleShell()) {
    reloadStartTime = reloadEndTime = reloadLastStartTime = kNoReload;
    bulletsReloaded = 0;
  }
  // The previous shot's routine may still be waiting for its hit cast; it has to stop first, or it
  // would cast during the new shot.
  StopRoutine(kShotRoutine);
  StartShot();
  StopReload();
  if (otherfx) otherfx->clip = nullptr;
  if (!isMeleeSwing()) {
    ++bulletsJustFired;
    if (EffectHold())
      StartRoutine("MuzzFlash", MuzzFlash());
    else
      ShowMuzzleFlash();
    if (spawnShell) {
      if (EffectHold() || shellEjectDelay > 0)
        StartRoutine("SpawnShell", SpawnShell());
      else
        ShowShell();
    }
  }
  if (movement_->holdingObject) return;
  shootStartTime = now;
  shooting = true;
  // One release grants one shot; left set, the flag would let UpdateTrigger fire again.
  doReleaseFire = false;
}

void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
  if (!firefx || !autoFireAsource2) return;
  firefx->clip = fireSnd;
  autoFireAsource2->clip = fireSnd;
  // The two sources take turns, so queuing a shot does not cut off the one still sounding on the
  // other.
  engine::AudioSource* source = curAutofireAsource ? autoFireAsource1.Get() : autoFireAsource2.Get();
  if (!source) return;
  source->volume = fireVol;
  source->PlayScheduled(playTime);
  curAutofireAsource = !curAutofireAsource;
}

void WeaponBehavior::StartShot() {
  const bool sprintWait = meleeActive && movement_->sprint;
  // This test has to cover each wait in FireOneShot, since the direct path below cannot pause;
  // both paths otherwise take the same steps.
  if (isMeleeSwing() || sprintWait) {
    StartRoutine(kShotRoutine, FireOneShot());
    return;
  }
  hitCount = 0;
  GunShotStart();
  CastPellets();
}

// The swing animation starts at once, or after 0.15 s for an off-hand attack in a sprint, and the
// hit is cast SwingDelay later: with offhandMeleeDelay 0.2, a sprinting attack lands after 0.35 s.
// The cast uses the aim of that later moment.
engine::Routine WeaponBehavior::FireOneShot() {
  if (meleeActive && movement_ && movement_->sprint) co_await engine::WaitForSeconds(kSprintMeleeWait);
  hitCount = 0;
  if (isMeleeSwing()) {
    MeleeSwingStart();
    co_await engine::WaitForSeconds(SwingDelay());
  } else {
    GunShotStart();
  }
  CastPellets();
}

void WeaponBehavior::MeleeSwingStart() {
  const bool backstab = player_ && player_->backstab;
  // Swings alternate through swingSide, and a backstab takes the right-hand one whatever the turn.
  // An off-hand attack borrows the left camera motion but leaves swingSide alone, so the main
  // weapon's alternation is undisturbed.
  if ((!swingSide && !backstab) || meleeActive) {
    CameraTrigger(1.6f, "CamMeleeSwingLeft");
    if (meleeActive) {
      Trigger(WeaponAnimatorComponent, "Melee");
      Trigger(PlayerModelAnim, "OffhandMelee");
    } else {
      Trigger(WeaponAnimatorComponent, "MeleeSwingLeft");
      Trigger(PlayerModelAnim, "SwingLeft");
      swingSide = true;
    }
    return;
  }
  CameraTrigger(1.7f, "CamMeleeSwingRight");
  Trigger(WeaponAnimatorComponent, "MeleeSwingRight");
  Trigger(PlayerModelAnim, "SwingRight");
  swingSide = false;
}

float WeaponBehavior::SwingDelay() const {
  if (meleeActive) return offhandMeleeDelay;
  return thirdPerson() ? tpMeleeSwingDelay : meleeSwingDelay;
}

void WeaponBehavior::GunShotStart() {
  if (useWeaponKick) {
    WeaponKick();
    if (dualAnimation) {
      Trigger(WeaponAnimatorComponent, dualAnimationCheck ? "Fire2" : "Fire");
      dualAnimationCheck = !dualAnimationCheck;
    } else {
      Trigger(WeaponAnimatorComponent, "Fire");
    }
  }
  if (doReload)
    --bulletsLeft;
  else
    --ammo;
  // Counted for shots that really leave, so a refused Fire does not shorten a burst.
  if (burstFire) ++burstShotsFired;
  Trigger(PlayerModelAnim, "Fire");
  if (tpUseShotgunAnims && tpShotgunAnim && tpShotgunAnim->isInitialized()) tpShotgunAnim->SetTrigger("Pump");
  if (tpPistolAnim && tpPistolAnim->isInitialized()) tpPistolAnim->SetTrigger("Fire");
}

void WeaponBehavior::CastPellets() {
  if (!mainCam_ || !playerObj) return;
  const engine::Transform& cam = mainCam_->transform();
  const engine::Transform& body = playerObj->transform();
  const Vec3 playerPoint = body.position() + body.up() * kPlayerPointHeight;
  // The aim ray starts d1 ahead of the camera, level with the player, so in third person it skips
  // what lies between the two: with the camera 3 units behind, it starts 3 units along the view.
  // d2 places the third-person bullet ray and projectile spawn.
  const float d1 = (playerPoint - cam.position()).Magnitude();
  const float d2 = 0.9f * (body.position() - cam.position()).Magnitude();
  for (int pellet = 0; pellet < projectileCount; ++pellet) {
    direction = SprayDirection();
    const Vec3 aim = cam.forward() + direction;
    engine::RaycastHit hit;
    const Vec3 aimed =
        engine::Physics::Raycast(cam.position() + cam.forward() * d1, aim, hit, range, bulletMask)
            ? hit.point
            : cam.position() + aim * kNoHitAimDistance;
    lookDirection = (aimed - playerPoint).Normalized();
    if (projectilePoolIndex == 0 || meleeActive) {
      if (isMeleeSwing()) {
        CastMelee();
        if (meleeActive) return;  // the off-hand attack casts once
      } else {
        CastBullet(playerPoint, d2);
      }
    } else {
      LaunchProjectile(d2);
    }
  }
}

void WeaponBehavior::CastBullet(Vec3 playerPoint, float d2) {
  const engine::Transform& cam = mainCam_->transform();
  engine::RaycastHit hit;
  bool resolved = false;
  if (!thirdPerson()) {
    const Vec3 along = deadzoneAiming() ? weaponLookDirection + direction : direction;
    if (engine::Physics::Raycast(cam.position(), along, hit, range, bulletMask)) {
      HitObject(hit, weaponLookDirection + direction, false);
      resolved = true;
    }
  } else if (engine::Physics::Raycast(playerPoint, lookDirection, hit, range, bulletMask)) {
    // The ray from the player finds what stands right in front, such as cover the camera looks
    // past. Further out the camera's ray decides, so the shot lands where the view points. If the
    // first ray finds nothing, no second one is cast.
    if (hit.distance < kNearFirstHit) {
      HitObject(hit, lookDirection, false);
      resolved = true;
    } else if (engine::Physics::Raycast(cam.position() + cam.forward() * d2, cam.forward() + direction, hit,
                                        range, bulletMask)) {
      HitObject(hit, cam.forward() + direction, false);
      resolved = true;
    }
  }
  if (resolved) ResolveWaterContinuation(hit);
  if (!useTracers) return;
  if (EffectHold())
    StartRoutine("EmitTracers", EmitTracers(direction));
  else
    ShowTracer(direction);
}

void WeaponBehavior::ResolveWaterContinuation(const engine::RaycastHit& hit) {
  const engine::GameObject* object = hit.gameObject();
  if (!object || object->tag != kWaterTag) return;
  engine::RaycastHit below;
  // The ray goes on from the water surface with the full range again, and HitObject is told of
  // both hits.
  if (engine::Physics::Raycast(hit.point, direction, below, range, liquidMask))
    HitObject(below, mainCam_->transform().forward() + direction, true);
}

void WeaponBehavior::CastMelee() {
  const engine::Transform& cam = mainCam_->transform();
  rangeAmt = meleeActive ? offhandMeleeRange : range;
  const float radius = (capsule ? capsule->radius : 0) * kMeleeRadiusShare;
  const float heightMod = movement_->playerHeightMod;
  engine::RaycastHit hit;
  if (thirdPerson()) {
    const float zoom = camera_ ? camera_->zoomDistance : 0;
    // The sphere forgives a loose aim and reaches further as playerHeightMod grows: range 2 with
    // 0.5 gives 2 + 2 * 0.5 * 0.5 = 2.5. If it misses, a thin ray tries the plain range. zoom
    // makes up for the camera's distance.
    if (engine::Physics::SphereCast(cam.position(), radius, cam.forward(), hit,
                                    rangeAmt + zoom + rangeAmt * heightMod * 0.5f, bulletMask) ||
        engine::Physics::Raycast(cam.position(), cam.forward(), hit, rangeAmt + zoom, bulletMask))
      HitObject(hit, cam.forward(), false);
    return;
  }
  const Vec3 along = weaponLookDirection + direction;
  if (engine::Physics::SphereCast(cam.position(), radius, along, hit, rangeAmt + rangeAmt * heightMod * 0.5f,
                                  bulletMask) ||
      engine::Physics::Raycast(cam.position(), along, hit, rangeAmt, bulletMask))
    HitObject(hit, direction, false);
}

void WeaponBehavior::LaunchProjectile(float d2) {
  kit::ObjectPool* pool = pool_.Get();
  if (!pool) return;
  const engine::Transform& cam = mainCam_->transform();
  const float forward = deadzoneAiming() ? 0.5f : projSpawnForward;
  const Vec3 at =
      thirdPerson() ? cam.position() + cam.forward() * d2 : cam.position() + cam.forward() * forward;
  engine::GameObject* spawned = pool->Spawn(projectilePoolIndex, at, cam.rotation());
  projectile.Reset(spawned);
  if (!spawned) return;
  auto* collider = spawned->GetComponent<engine::Collider>();
  if (collider && capsule) engine::Physics::IgnoreCollision(*collider, *capsule.Get());
  if (auto* arrow = spawned->GetComponent<kit::ArrowProjectile>()) {
    arrow->Initialize();
    arrow->damageAddAmt = fireHoldMult * arrow->damageAdd;
    // Comes down to fireHoldMult; the test keeps a zero projectileForce from being a divisor.
    arrow->velFactor = projectileForce != 0 ? (projectileForce * fireHoldMult) / projectileForce : 0;
    const engine::Camera* camera = mainCam_->GetComponent<engine::Camera>();
    const bool nearClip = camera && camera->nearClipPlane < 0.1f;
    arrow->visibleDelay = (nearClip || thirdPerson()) && !deadzoneAiming() ? 0.2f : 0;
  }
  projBody.Reset(spawned->GetComponent<engine::Rigidbody>());
  if (engine::Rigidbody* body = projBody.Get()) {
    // A pooled body can come back with the motion of its last flight, which the impulse would add
    // to.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // With projectileForce 30, a half charge and minimumProjForce 5, the push is 20.
    projectileForceAmt =
        pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
    body->AddForce((thirdPerson() ? cam.forward() : direction) * projectileForceAmt,
                   engine::ForceMode::Impulse);
    if (projRotUp > 0 || projRotSide > 0) {
      body->maxAngularVelocity = 10;
      body->AddRelativeTorque(Vec3::Up() * engine::Random::Range(projRotSide, 1.5f * projRotSide));
      body->AddRelativeTorque(Vec3::Right() * engine::Random::Range(projRotUp, 1.5f * projRotUp));
    }
  }
  // A longer hold shortens the fuse: fuseTime 4 at a charge of 0.75 gives 4 * 0.25 + 0.2 = 1.2 s.
  if (auto* grenade = spawned->GetComponent<kit::GrenadeProjectile>())
    grenade->fuseTime = fuseTime * (1 - fireHoldMult) + 0.2f;
  // Cleared last, because arrow, force and fuse read the charge; UpdateOffhandMelee refuses an
  // attack until it is zero.
  fireHoldTimer = fireHoldMult = 0;
}
