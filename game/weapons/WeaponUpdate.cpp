// The frame update: input and movement state in, weapon actions out; and the
// after-update aim ray that drives automatic fire and bomb defusal.
#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/effects/AmmoDisplay.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {
using engine::Vec3;
using kit::InputAction;

constexpr float kAimPointDistance = 20;  // units along the weapon ray the weapon aims at
constexpr float kDefusalReach = 4;
constexpr float kClimbOffsetGun = -0.4f, kClimbOffsetMelee = -1.4f;
constexpr float kFallGate = 0.75f;     // m of fall that readies a lowered weapon
constexpr float kShootingHold = 0.2f;  // s a shot counts as "shooting"
constexpr float kDownwardMelee =
    -70;  // degrees of look below which the off-hand melee needs allowDownwardMelee
constexpr double kClockSampleEvery = 2;  // s between samples of the audio clock while the trigger is up
constexpr const char* kFleshTag = "Flesh";
// The aim rays start at the eye, inside the player's own body: they leave out
// the player's layer, or every ray would find the player first.
constexpr std::uint32_t kAimRayLayers = engine::kDefaultRaycastLayers & ~(1u << 11);
constexpr const char* kMetalTag = "Metal";

// ReadyAndReset differs from Ready in also clearing sprintReloadState; Lowered takes canShoot
// away.
enum class SprintOutcome { Ready, ReadyAndReset, Lowered };
}  // namespace

// --- Kit state the weapon reads ------------------------------------------

bool WeaponBehavior::thirdPerson() const { return camera_ && camera_->thirdPerson; }
// An absent kit part reads as false, as in the helpers around it, so callers need no null test of
// their own.
bool WeaponBehavior::zoomed() const { return player_ && player_->zoomed; }
bool WeaponBehavior::fireHeld() const { return input_ && input_->Held(InputAction::Fire); }
bool WeaponBehavior::reloading() const { return aim_ && aim_->reloading; }
bool WeaponBehavior::switching() const { return inventory_ && inventory_->switching; }
bool WeaponBehavior::weaponHidden() const { return movement_ && movement_->hideWeapon; }
bool WeaponBehavior::deadzoneAiming() const { return look_ && look_->deadzoneAiming; }
bool WeaponBehavior::holdingBreath() const { return movement_ && movement_->holdingBreath; }

// A weapon without a state animation has no pose to wait for: it counts as done.
float WeaponBehavior::StateTime() const {
  engine::Animator* animator = AnimatorComponent.Get();
  return animator && animator->isInitialized() ? animator->GetCurrentStateNormalizedTime() : 1.0f;
}

void WeaponBehavior::Trigger(const engine::Ref<engine::Animator>& animator, const char* trigger) const {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void WeaponBehavior::CameraTrigger(float speed, const char* trigger) {
  if (engine::Animator* camera = CameraAnimatorComponent.Get()) {
    camera->speed = speed;
    camera->SetTrigger(trigger);
  }
}

void WeaponBehavior::PlayClick() {
  engine::AudioSource* other = otherfx.Get();
  if (!other) return;
  other->volume = 1;
  other->PlayOneShot(noammoSnd, 1);
}

// --- Frame update ---------------------------------------------------------

void WeaponBehavior::Update() {
  const float now = engine::Time::time();
  kit::PlayerController* player = player_.Get();
  kit::MovementController* movement = movement_.Get();
  if (!player || !movement || !input_) return;  // a weapon outside a player does nothing
  if (engine::Time::timeScale() > 0 && engine::Time::deltaTime() > 0) {
    horizontal = movement->inputX;
    vertical = movement->inputY;
    UpdateGeometry();
    UpdateThirdPersonScale();
    if (!doReload && !nonReloadWeapon && ammo < 1) movement->hideWeapon = true;
    UpdateShading(now);
    if (shotOrigin)
      origin = shotOrigin->transform().position();
    else if (muzzleFlash)
      origin = muzzleFlash->transform().position() - muzzleFlash->transform().forward() * shotOriginDist;
    UpdateAmmoDisplay();
    if (!unarmed && player->hitPoints >= 1) {
      lastReload = now < reloadLastStartTime + reloadLastTime;
      if (doReload && !meleeActive) UpdateReloadDecisions(now);
      UpdateSprintGate(now);
      UpdateEmptyClick(now);
      UpdateFireMode();
      // A string of shots ends fireRate + 0.2 s after its last one, so after 0.3 s at a rate of
      // 0.1; spread growth then starts over.
      if (now - shootStartTime > fireRate + kShootingHold) bulletsJustFired = 0;
      UpdateSprintAnimation(now);
    }
  }
  UpdateFirePitches();
  if (engine::Time::timeScale() <= 0) return;
  ChooseMuzzleRenderer();
  if (!unarmed) {
    if (player->hitPoints <= 0) {
      if (doReleaseFire && inventory_) inventory_->offhandThrowActive = false;
    } else {
      FadeMuzzle(now);
      if (input_->Pressed(InputAction::Reload) && !reloading() && ammo >= 1 && doReload &&
          bulletsLeft < bulletsPerClip && now - shootStartTime > fireRate && !fireHeld()) {
        sprintReloadState = true;
        StartReload();
      }
      UpdateReleaseWeapon(now);
      UpdateOffhandMelee(now);
      UpdateTrigger();
      UpdateBurst(now);
    }
  }
  if (engine::Time::smoothDeltaTime() > 0 && !unarmed) SmoothGunAngles();
  UpdateFlashlight();
}

void WeaponBehavior::UpdateGeometry() {
  if (!mainCam_) return;
  const Vec3 eye = mainCam_->transform().position();
  const engine::GameObject* parent = gameObject()->parent();
  const Vec3 forward = parent ? parent->transform().forward() : transform().forward();
  weaponRay = {eye, forward.Normalized()};
  weaponLookDirection = ((eye + weaponRay.direction * kAimPointDistance) - eye).Normalized();
}

void WeaponBehavior::UpdateThirdPersonScale() {
  if (thirdPerson()) {
    // thirdpersonState limits the rescaling to the frame of the change; the mesh is shrunk to a
    // thousandth and gets initialWeaponMeshScale back on return.
    if (!thirdpersonState && weaponMesh) weaponMesh->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
    thirdpersonState = true;
    readyTimeAmt = readyTime * 0.2f;
  } else if (thirdpersonState) {
    if (weaponMesh) weaponMesh->transform().SetLocalScale(initialWeaponMeshScale);
    thirdpersonState = false;
  }
}

void WeaponBehavior::UpdateAmmoDisplay() {
  if (!ammoDisplay_) {
    FindAmmoDisplays();
    if (ammoDisplay_) ShowAmmoText();
  }
  for (kit::AmmoDisplay* display : {ammoDisplay_.Get(), ammoDisplayShadow_.Get()}) {
    if (!display) continue;
    display->bulletsLeft = bulletsLeft;
    display->ammo = ammo;
    if (!unarmed && meleeSwingDelay == 0) display->showMags = doReload;
  }
  UpdateCrosshair();
}

// The crosshair opens to the spread the next pellet would have: wider while
// standing than crouched or zoomed, and wider still as sustained fire climbs.
void WeaponBehavior::UpdateCrosshair() {
  if (unarmed) {
    player_->crosshairSpread = 0;
    return;
  }
  const bool crouched = movement_ && movement_->crouched;
  const float spread = weapon_rules::SpreadAmount(shotSpread, zoomed() && meleeSwingDelay == 0,
                                                  fireModeSelectable && semiAuto, crouched) *
                       weapon_rules::SpreadGrowth(useRecoilIncrease, bulletsJustFired, shotsBeforeRecoil,
                                                  aimDirRecoilIncrease);
  player_->crosshairSpread = spread;
}

void WeaponBehavior::UpdateReloadDecisions(float now) {
  const kit::MovementController& m = *movement_;
  // The first matching case wins. Sprinting on the move cancels a reload, unless sprintReload
  // allows it or the trigger is held.
  if (m.sprint && m.moving && !m.sprintReload && !fireHeld() && !m.cancelSprint) {
    CancelReload(now);
  } else if ((fireHeld() && singleShell() && bulletsReloaded >= 2 * bulletsToReload &&
              now > reloadEndTime + reloadTime) ||
             m.hideWeapon) {
    // A held trigger breaks into a single-shell reload after two steps, which is two shells at
    // bulletsToReload = 1, and once reloadTime has passed since reloadEndTime. A hidden weapon
    // stops reloading without those conditions.
    CancelReload(now);
  } else if (bulletsLeft < 1 && now - shootStartTime > fireRate && (canShoot || m.sprintReload) && ammo > 0 &&
             !reloading() && !switching() && !weaponHidden() && now > startTime + readyTimeAmt) {
    // An empty magazine reloads by itself once the last shot's fireRate is over. canShoot still
    // holds the previous frame's value here, because UpdateSprintGate runs next.
    StartReload();
  }
}

// Sets canShoot for the frame: a sprint or crawl lowers the weapon unless one of the readying
// conditions holds. sprintState marks a raised weapon, and its change from false to true starts
// the recovery wait in FireGatesOpen.
void WeaponBehavior::UpdateSprintGate(float now) {
  const kit::MovementController& m = *movement_;
  SprintOutcome outcome = SprintOutcome::Ready;
  if (weaponHidden()) {
    CancelWeaponPull(false);
    hideAnimState = true;
    if (inventory_)
      inventory_->pullGrenadeState = inventory_->offhandThrowActive = inventory_->grenadeThrownState = false;
    // A climb that lowers the gun ends here with canShoot off; hidden for another reason, the
    // weapon goes on as Ready.
    if (m.lowerGunForClimb) {
      if (aim_) aim_->climbOffset = meleeSwingDelay != 0 ? kClimbOffsetMelee : kClimbOffsetGun;
      sprintState = false;
      canShoot = false;
      return;
    }
  } else {
    hideAnimState = false;
    if (aim_) aim_->climbOffset = 0;
    // Each of these overrides sprint and prone. Holding fire brings the weapon up out of a sprint,
    // but not while prone.
    const bool readies = (reloading() && !m.sprintReload) || m.crouched ||
                         (zoomed() && meleeSwingDelay == 0) || m.cancelSprint || m.jumping ||
                         m.fallingDistance > kFallGate || (fireHeld() && !m.prone);
    // A sprint without movement matches neither branch: the outcome stays Ready, so canShoot is
    // set and sprintReloadState is kept.
    if (!(m.sprint || m.prone) || readies)
      outcome = SprintOutcome::ReadyAndReset;
    else if ((vertical != 0 && m.forwardSprintOnly) || (!m.forwardSprintOnly && m.moving) ||
             (horizontal != 0 && m.prone))
      outcome = SprintOutcome::Lowered;
  }
  if (outcome == SprintOutcome::Lowered) {
    sprintState = false;
    canShoot = false;
    return;
  }
  if (!sprintState) {
    // Stamped on the change alone; stamped in each frame, it would keep the recovery wait from
    // running out.
    recoveryTime = now;
    sprintState = true;
  }
  if (outcome == SprintOutcome::ReadyAndReset) sprintReloadState = false;
  canShoot = true;
}

void WeaponBehavior::UpdateEmptyClick(float now) {
  if (fireHeld()) {
    // cantFireState allows one click per press. A weapon with meleeIfNoAmmo stays silent, because
    // the same press can start an off-hand attack.
    if (cantFireState && canShoot && bulletsLeft < 1 && doReload && ammo < 1 && !meleeIfNoAmmo &&
        StateTime() > weapon_rules::kStateTimeGate) {
      PlayClick();
      cantFireState = false;
      shooting = false;
    }
    return;
  }
  waterFireState = false;
  cantFireState = true;
  // The sample is taken with the trigger up, so that by a later press a running audio clock has
  // moved past it and ScheduleShot can tell it from a stopped one.
  if (now - oldTimeChecked > kClockSampleEvery) {
    oldTime = engine::AudioSettings::dspTime();
    oldTimeChecked = now;
  }
}

void WeaponBehavior::UpdateFireMode() {
  if (!input_->Pressed(InputAction::FireMode) && !input_->Pressed(InputAction::DpadUp)) {
    fireModeState = true;
    return;
  }
  if (!fireModeState || !canShoot || reloading() || StateTime() <= weapon_rules::kStateTimeGate) return;
  // A press drops a running burst and a pending release shot even on a weapon with a fixed mode,
  // as this comes before the fireModeSelectable test.
  burstShotsFired = 0;
  burstState = false;
  doReleaseFire = false;
  if (!fireModeSelectable) return;
  const weapon_rules::FireMode next =
      weapon_rules::NextFireMode({semiAuto, burstFire, muzzleFlashReduction}, burstAndAuto, projectileCount);
  semiAuto = next.semiAuto;
  burstFire = next.burstFire;
  muzzleFlashReduction = next.muzzleFlashReduction;
  fireModeState = false;
  PlayClick();
}

void WeaponBehavior::UpdateSprintAnimation(float now) {
  const kit::MovementController& m = *movement_;
  const bool sprintPose = !canShoot && !weaponHidden() && !m.crouched &&
                          !(m.camMidHeight < m.standingCamHeight && m.risingFromProne) && !reloading() &&
                          !m.cancelSprint && m.moving;
  if (sprintPose == sprintAnimState) return;
  if (inventory_) inventory_->sprintSwitchTime = now;
  Trigger(AnimatorComponent, sprintPose ? "Sprinting" : "SprintingReverse");
  sprintAnimState = sprintPose;
}

// A draw passes through three latches: pullAnimState while the pull is on, fireOnReleaseState
// until the weapon is let go, releaseAnimState while its shot is owed. With pullTime 0.5 and
// releaseTime 0.2, a draw begun at 10.0 and let go at 10.1 releases just after 10.5 and sets
// doReleaseFire after 10.7, which UpdateTrigger turns into a call of Fire in the same frame.
void WeaponBehavior::UpdateReleaseWeapon(float now) {
  const kit::MovementController& m = *movement_;
  kit::WeaponInventory* inv = inventory_.Get();
  const bool rotating = camera_ && camera_->rotating;
  if (!fireOnRelease || ammo < 1 || meleeActive || rotating || (inv && inv->displayingGrenade) ||
      m.holdingObject || weaponHidden() || hideAnimState)
    return;
  const bool grenadePull = inv && weaponNumber == inv->grenadeWeapon && inv->pullGrenadeState;
  // grenadePull draws without the fire button. During an off-hand throw the fire button alone does
  // not draw.
  const bool drawing = fireHeld() ? (!(inv && inv->offhandThrowActive) || grenadePull) : grenadePull;
  if (drawing && now - shootStartTime > fireRate && now > releaseTimer + releaseTime) {
    // The charge grows with the time held: 0.5 s of a maxHoldTime of 2 gives 0.25. The last step
    // may carry it slightly past 1, and a maxHoldTime of zero never reaches the division.
    if (fireHoldTimer < maxHoldTime) {
      fireHoldTimer += engine::Time::deltaTime();
      fireHoldMult = fireHoldTimer / maxHoldTime;
    }
    // Both latches have to be clear, so the pull starts once per draw and not while the last shot
    // is still owed.
    if (!pullAnimState && !releaseAnimState) {
      Trigger(WeaponAnimatorComponent, "Pull");
      if (tpWeaponAnimType == 6) {
        Trigger(PlayerModelAnim, "BowPull");
        if (tpBowAnim && !m.prone && tpBowAnim->isInitialized()) tpBowAnim->SetTrigger("BowPull");
      }
      if (doCamPullAnim1) CameraTrigger(CamPullAnim1speed, "CamMeleeSwingRight");
      if (doCamPullAnim2) CameraTrigger(CamPullAnim2speed, "CamSwitch");
      if (pullSnd && otherfx) {
        otherfx->volume = 1;
        otherfx->PlayOneShot(pullSnd, 1);
      }
      fireOnReleaseState = true;
      doReleaseFire = false;
      pullAnimState = releaseAnimState = true;
      pullTimer = now;
    }
    if (grenadePull && input_ && !input_->Held(InputAction::Grenade)) inv->pullGrenadeState = false;
  } else if (fireOnReleaseState && now > pullTimer + pullTime && now > startTime + readyTimeAmt) {
    pullAnimState = false;
    // This stamp starts the wait for the shot below and also holds off the next draw.
    releaseTimer = now;
    if (!(doReload && reloading())) {
      Trigger(WeaponAnimatorComponent, dualAnimation && dualAnimationCheck ? "Fire2" : "Fire");
      if (dualAnimation) dualAnimationCheck = !dualAnimationCheck;
      if (tpWeaponAnimType == 7) Trigger(PlayerModelAnim, "Throw");
      if (tpBowAnim && tpBowAnim->isInitialized()) tpBowAnim->SetTrigger("Release");
      if (doCamReleaseAnim1) CameraTrigger(CamReleaseAnim1speed, "CamMeleeSwingRight");
      if (doCamReleaseAnim2) CameraTrigger(CamReleaseAnim2speed, "CamSwitch");
    }
    fireOnReleaseState = false;
  }
  if (!fireOnReleaseState && now > releaseTimer + releaseTime) {
    if (releaseAnimState) {
      // A reload that began meanwhile uses up the release without a shot.
      if (!(doReload && reloading())) {
        doReleaseFire = true;
        if (otherfx) otherfx->Stop();
      }
      releaseAnimState = false;
    }
    if (inv && inv->offhandThrowActive && weaponNumber == inv->grenadeWeapon) inv->grenadeThrownState = true;
  }
}

void WeaponBehavior::UpdateOffhandMelee(float now) {
  const kit::MovementController& m = *movement_;
  const bool rotating = camera_ && camera_->rotating;
  const float lookDown = look_ ? look_->verticalLook : 0;
  if (!offhandMeleeAttack || m.holdingObject || weaponHidden() || rotating ||
      !(lookDown > kDownwardMelee || allowDownwardMelee))
    return;
  const bool requested =
      input_->Pressed(InputAction::Melee) || (input_->Pressed(InputAction::Fire) && meleeIfNoAmmo &&
                                              meleeSwingDelay == 0 && ammo == 0 && bulletsLeft == 0);
  const bool throwing = inventory_ && inventory_->offhandThrowActive;
  // A charged weapon or a running burst refuses the attack, as does a throw under way, crawling or
  // the last shot's fireRate.
  const bool mayAct = now - shootStartTime > fireRate && !throwing && fireHoldMult == 0 &&
                      now > startTime + readyTimeAmt && !(m.prone && m.moving) && !burstState;
  if (requested && !meleeActive && mayAct && now > lastMeleeTime + meleeAttackTime) {
    // Set before Fire, because meleeActive is what lets the gates skip the ammunition, reload and
    // lowered-weapon tests.
    meleeActive = true;
    // Zeroed times put the attack past the firing pause, so the gun's rhythm does not hold it
    // back; ScheduleShot then makes it due now.
    nextFireTime = lastFireTime = 0;
    lastMeleeTime = now;
    meleeBlendState = true;
    StopReload();
    if (otherfx) otherfx->clip = nullptr;
    Fire();
  } else if (mayAct && now > lastMeleeTime + meleeAttackTime) {
    // The attack lasts until meleeAttackTime is over: begun at 5.0 with a time of 0.6, it ends in
    // the first frame after 5.6 that may act.
    meleeActive = false;
    if (singleShell()) meleeBlendState = false;
  }
}

// Automatic fire pulls the trigger for the player while the aim rests on an
// enemy. It is no press of the player's own, so it does not wait for the
// once-per-press latches to clear: it fires a semi-automatic gun again, and
// starts a burst gun's next burst, as soon as the gun's own rate allows.
void WeaponBehavior::UpdateTrigger() {
  const bool pressed = fireHeld() || autoFire;
  bool gate;
  if (!pressed) {
    // A release weapon fires with the trigger up, once UpdateReleaseWeapon has set doReleaseFire;
    // otherwise a raised trigger clears the once-per-press latches.
    if (!(fireOnRelease && doReleaseFire)) {
      burstHold = semiState = false;
      return;
    }
    gate = waterFireState;
  } else if (fireOnRelease) {
    if (!doReleaseFire) {
      burstHold = semiState = false;
      return;
    }
    gate = waterFireState;
  } else {
    // While an off-hand attack lasts, the trigger does not fire the gun and the latches stay
    // clear, so a trigger still held fires a semi-automatic gun afterwards.
    gate = meleeActive;
  }
  if (gate) {
    burstHold = semiState = false;
  } else if (semiAuto) {
    if (!semiState) {
      Fire();
      // The press counts as used even if Fire refused it.
      semiState = true;
    } else if (autoFire) {
      Fire();
    }
  } else if (burstFire) {
    if (!burstState && (!burstHold || autoFire)) {
      // This opens the burst and fires nothing; UpdateBurst sends its shots and goes on after the
      // trigger is let go.
      burstState = true;
      if (burstShotsFired < burstShots) burstHold = true;
    }
  } else {
    Fire();
  }
}

void WeaponBehavior::UpdateBurst(float now) {
  if (burstState && burstFire) {
    // An interrupted burst is dropped, not resumed: its count starts again at zero.
    if (!canShoot || reloading() || switching() || now < startTime + readyTimeAmt) {
      burstShotsFired = 0;
      burstState = false;
    }
    if (burstShotsFired < burstShots) {
      // Fire may refuse in a frame, and the burst then waits, since burstShotsFired moves with
      // shots that leave. With burstShots 3, the third shot brings the count to 3 and the next
      // frame closes the burst.
      if (burstState) Fire();
    } else {
      burstShotsFired = 0;
      burstState = false;
    }
  }
  if (now - shootStartTime > kShootingHold) shooting = false;
}

// --- After the frame's updates --------------------------------------------

void WeaponBehavior::LateUpdate() {
  if (engine::Time::timeScale() > 0 && engine::Time::deltaTime() > 0 && engine::Time::smoothDeltaTime() > 0)
    UpdateRoll(engine::Time::time());
  CastAutoFireRay();
  CastDefusalRay();
}

void WeaponBehavior::CastAutoFireRay() {
  // Switched off while it fired, it must let go of the trigger too.
  autoFire = false;
  if (!autoFireMode || !mainCam_) return;
  engine::RaycastHit hit;
  // The first thing hit has to be Flesh, so a wall in front of an enemy keeps the trigger up.
  // Beyond the weapon's own range nothing counts.
  autoFire = engine::Physics::Raycast(mainCam_->transform().position(), transform().forward(), hit, range,
                                      kAimRayLayers) &&
             hit.gameObject() && hit.gameObject()->tag == kFleshTag;
}

// Bombs are defused by looking at their "Metal" part from close by, whatever
// the player holds. The level's mine component is reached by name, so a build
// without level play simply finds none.
void WeaponBehavior::CastDefusalRay() {
  if (!mineType_ || !mainCam_) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(mainCam_->transform().position(), transform().forward(), hit, kDefusalReach,
                                kAimRayLayers))
    return;
  engine::GameObject* object = hit.gameObject();
  if (!object || object->tag != kMetalTag) return;
  // Called in each frame the look stays on the part, since nothing here remembers the last call.
  if (engine::Component* mine = object->GetComponent(*mineType_)) mine->Call("StartDiffusing");
}
