// One weapon the player can hold: guns, shotguns, bows and thrown weapons,
// melee weapons and the empty hands (`unarmed`). Every weapon is an object
// under the player's weapon holder carrying one WeaponBehavior; the kit's
// weapon inventory activates one at a time and calls InitializeWeapon on it.
//
// The component turns the kit's input and movement state into shots, hits,
// recoil, reloads and effects. Its code is split by concern:
//   WeaponFields.cpp        the designer fields and operations
//   WeaponSetup.cpp         creation set-up, selection, the profile settings
//   WeaponUpdate.cpp        the frame update and the after-update rays
//   WeaponFiring.cpp        Fire, shot scheduling, the shot routine, casts
//   WeaponHits.cpp          what a ray or sweep that hit something does
//   WeaponRecoil.cpp        spray direction and weapon kick
//   WeaponReload.cpp        the reload routine and its cancel
//   WeaponEffects.cpp       muzzle flash, barrel smoke, shells, tracers
//   WeaponPresentation.cpp  shading, fades, pitches, gun angles, roll, flashlight
//
// Units: seconds of game time, world units, degrees. Defaults are those a
// freshly built weapon has; content sets the rest per weapon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ray.h"
#include "kit/inventory/WeaponSlot.h"

namespace engine {
struct RaycastHit;
}

namespace kit {
class AimController;
class AmmoDisplay;
class CamAndWeapAnims;
class CameraController;
class ImpactEffects;
class InputMapper;
class LookController;
class MovementController;
class ObjectPool;
class PlayerController;
class WeaponInventory;
class WeaponPivot;
}  // namespace kit

class WeaponBehavior : public engine::Component, public kit::WeaponSlot {
  ENGINE_TYPE(WeaponBehavior, engine::Component)
 public:
  static constexpr int kRequiredAudioSources = 3;  // fire, other, and the second alternating fire source
  static constexpr std::uint32_t kBelowWaterLayerBit = 1u << 18;
  static constexpr float kNoReload = -16;
  static constexpr int kMaxProjectilesPerShot = 64;  // also the most shots in a burst
  static constexpr int kMaxRounds = 100000;          // in a magazine or in reserve

  // --- Kind of weapon -----------------------------------------------------
  int weaponNumber = 0;
  bool unarmed = false;
  float meleeSwingDelay = 0;  // non-zero: a melee weapon, and its delay to the hit cast
  float tpMeleeSwingDelay = 1;
  int projectilePoolIndex = 0;  // non-zero: a projectile weapon (object pool index)
  int projectileCount = 1;      // pellets or projectiles per shot, 1 to kMaxProjectilesPerShot
  bool fireOnRelease = false;
  bool doReload = true;
  bool nonReloadWeapon = false;
  bool PistolSprintAnim = false;
  int tpWeaponAnimType = 0;  // 6 bow, 7 thrown weapon
  bool tpUseShotgunAnims = false;
  bool dualAnimation = false, dualAnimationCheck = false;
  bool haveWeapon = false, cycleSelect = true, droppable = true, addsToTotalWeaps = true;

  // --- Ammunition: rounds, each 0 to kMaxRounds ------------------------------
  int ammo = 150;
  int bulletsLeft = 0;
  int bulletsPerClip = 30;
  int bulletsToReload = 50;  // == bulletsPerClip: magazine reload; smaller: single-shell reload
  int maxAmmo = 999;
  int bulletsNeeded = 0, bulletsReloaded = 0;

  // --- Fire rate and modes -------------------------------------------------
  float fireRate = 0.097f;  // seconds between shots, 0.01 to 60
  bool fireModeSelectable = false, fireModeState = false;
  bool semiAuto = false, semiState = false;
  bool burstFire = false, burstAndAuto = false;
  int burstShots = 3;
  bool burstState = false, burstHold = false;
  int burstShotsFired = 0;
  bool silentShots = false, initialSilentShots = false;
  bool fireableUnderwater = true;
  bool canShoot = true;
  bool shooting = false;
  bool disableFiring = false;
  bool cantFireState = false, waterFireState = false;
  bool autoFireMode = false;
  bool autoFire = false;
  int bulletsJustFired = 0;

  // --- Damage, range and masks ---------------------------------------------
  int damage = 10;
  float damageAmt = 0;
  int force = 200;
  float range = 100;  // metres, 0.01 to 10000
  float rangeAmt = 0;
  int hitCount = 0;
  engine::LayerMask bulletMask;
  engine::LayerMask liquidMask;

  // --- Projectiles ---------------------------------------------------------
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::Rigidbody> projBody;
  float projectileForce = 0;
  bool pullProjectileForce = false;
  float minimumProjForce = 1.5f;
  float projectileForceAmt = 0;
  float projRotUp = 0, projRotSide = 0;
  float projSpawnForward = 0.5f;
  float fuseTime = 2;

  // --- Release weapons -----------------------------------------------------
  float pullTime = 0.5f, pullTimer = 0.5f, releaseTime = 0.5f, releaseTimer = 0.5f, maxHoldTime = 3;
  float fireHoldTimer = 0, fireHoldMult = 0;
  bool pullAnimState = false, releaseAnimState = false, fireOnReleaseState = false, doReleaseFire = false;
  bool doCamPullAnim1 = false, doCamPullAnim2 = false, doCamReleaseAnim1 = false, doCamReleaseAnim2 = false;
  float CamPullAnim1speed = 1, CamPullAnim2speed = 1, CamReleaseAnim1speed = 1, CamReleaseAnim2speed = 1;

  // --- Melee ---------------------------------------------------------------
  bool offhandMeleeAttack = false;
  float meleeAttackTime = 0.3f, offhandMeleeDelay = 0.15f, offhandMeleeRange = 1.5f, offhandMeleeDamage = 100;
  bool allowDownwardMelee = true;
  bool meleeIfNoAmmo = false;
  float lastMeleeTime = 0;
  bool meleeBlendState = false, meleeActive = false, swingSide = false;

  // --- Timing state --------------------------------------------------------
  float shootStartTime = -16;
  float startTime = 0;
  float readyTime = 0.6f, readyTimeAmt = 0;
  float offhandThrowReadyMod = 0.4f;
  bool isOffhandThrow = false;
  float recoveryTime = 0, recoveryTimeAmt = 0.4f;
  bool sprintState = false, sprintAnimState = false, sprintReloadState = false, hideAnimState = false;
  float horizontal = 0, vertical = 0;

  // --- Reload timing -------------------------------------------------------
  float reloadTime = 1.75f;  // seconds, 0 to 60 (and reloadLastTime)
  float reloadStartTime = kNoReload, reloadEndTime = kNoReload;
  float reloadLastTime = 1.2f, reloadLastStartTime = kNoReload;
  bool lastReload = false;

  // --- Spread and recoil ---------------------------------------------------
  float shotSpread = 0, shotSpreadAmt = 0;  // shotSpread: 0 (none) to 1
  float kickUp = 7, kickSide = 2, kickRoll = 15;
  float kickUpAmt = 0, kickSideAmt = 0, kickRollAmt = 20, randZkick = 0;
  engine::Quat kickRotation;
  bool useWeaponKick = true, useViewClimb = false;
  float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;

  // --- Shot geometry -------------------------------------------------------
  engine::Ref<engine::GameObject> shotOrigin;
  engine::Vec3 origin;
  float shotOriginDist = 0.5f;
  engine::Vec3 direction, lookDirection;
  engine::Ray weaponRay;
  engine::Vec3 weaponLookDirection;

  // --- Audio ---------------------------------------------------------------
  std::vector<engine::Ref<engine::AudioSource>>
      aSources;  // the holder's sources, taken again on every selection
  engine::Ref<engine::AudioSource> firefx, otherfx, autoFireAsource1, autoFireAsource2;
  std::shared_ptr<const engine::AudioClip> fireSnd, meleeSnd, reloadSnd, reloadLastSnd, noammoSnd, readySnd,
      pullSnd;
  float fireVol = 0.9f;
  double nextFireTime = 0, lastFireTime = 0, schedulingTime = 0.1, firingPauseMinimumTime = 0.05;
  double time = 0, oldTime = 0;
  bool curAutofireAsource = false;
  float firePitch = 1;
  float oldTimeChecked = 0;
  bool audioDisabled = false;

  // --- Effects -------------------------------------------------------------
  engine::Ref<engine::GameObject> muzzleFlash;
  engine::Ref<engine::MeshRenderer> FPmuzzleRenderer, TPmuzzleRenderer, muzzleRendererComponent;
  float muzzleFlashReduction = 6.5f;
  engine::Color muzzleFlashColor{1, 1, 1, 0};
  engine::Ref<engine::GameObject> muzzleLightObj;
  engine::Ref<engine::Light> muzzleLightComponent;
  float muzzleLightDelay = 0.1f, muzzleLightReduction = 100;
  bool muzzActive = true;
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  float smokeForward = 0.15f;
  engine::Ref<engine::ParticleSystem> barrelSmokeParticles;
  engine::Vec3 barrelSmokeOffset;
  float barrelSmokeDuration = 0.35f;
  bool barrelSmokeActive = false;
  bool useMuzzleSmoke = true;
  engine::Ref<engine::ParticleSystem> muzzleSmokeParticles;
  engine::Ref<engine::MeshRenderer> muzzleSmokeComponent;
  engine::Vec3 muzzleSmokeOffset;
  engine::Color muzzleSmokeColor{1, 1, 1, 1};
  float muzzleSmokeAlpha = 0.25f;
  engine::Ref<engine::GameObject> thirdPersonSmokePos;
  bool useTracers = true;
  engine::Vec3 tracerOffset;
  float tracerDist = 0, tracerSwimDist = 0, tracerDistTp = 0;
  engine::Vec3 tracerOrigin;
  bool spawnShell = false;
  int shellRBPoolIndex = 0;
  engine::Ref<engine::GameObject> shell;
  engine::Ref<engine::GameObject> shellEjectPosition, shellEjectPositionZoom, shellEjectPositionTP,
      shellEjectPos;
  engine::Vec3 shellEjectDirection;
  engine::Vec3 shellScale = engine::Vec3::One();
  float shellEjectDelay = 0;
  float shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
  float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
  int shellDuration = 5;

  // --- Weapon shading ------------------------------------------------------
  bool shadeWeapon = false, manualShadingMode = false, shaded = false;
  engine::Ref<engine::GameObject> sunLightObj;
  engine::Vec3 litPos;
  engine::Ref<engine::MeshRenderer> ignoreMeshShading;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  // The shaded materials, by the renderer owning each (one material a
  // renderer), and each one's own "_Color", which the shade tints.
  std::vector<engine::Ref<engine::MeshRenderer>> materialList;
  std::vector<engine::Color> materialColors;
  float updateInterval = 0.25f, lastUpdate = 0;
  engine::Color shadeColor;
  engine::Color smoothedColor{1, 1, 1, 1};

  // --- Flashlight ----------------------------------------------------------
  bool useLight = false, flipLightFacing = false, useZoomSwitch = false, lightOn = false;
  engine::Ref<engine::GameObject> lightBaseObj;
  engine::Ref<engine::MeshRenderer> lightConeMesh;
  engine::Ref<engine::Light> spot, point;
  float pointRange2Cam = 8, pointRange1Cam = 0.2f;

  // --- Presentation --------------------------------------------------------
  engine::Ref<engine::GameObject> weaponMesh;
  engine::Vec3 initialWeaponMeshScale, weaponMeshInitalPos;
  bool thirdpersonState = false;
  engine::Ref<engine::Animator> AnimatorComponent, WeaponAnimatorComponent, CameraAnimatorComponent;
  engine::Ref<engine::Animator> PlayerModelAnim, tpPistolAnim, tpShotgunAnim, tpBowAnim;
  float rollRot = 0, rollNeutralAngle = 0, initialRollAngle = 0, rollSwayAmt = 30, strafeRoll = 0.5f;
  float weapRollAmt = 1, rollAngleVel = 0, weapRollAmtSmoothed = 0, strafeSmoothed = 0;
  float blockRoll = 30, backstabRoll = 30;
  bool zoomIsBlock = false;
  engine::Vec3 gunAngles, gunAnglesTarget, gunAngleVel;

  // --- Read by the kit only ------------------------------------------------
  float verticalDZUpper = 31, verticalDZLower = 12, horizontalDZ = 48;
  bool canZoom = true, canJumpZoom = false, hitCancelsBlock = true, slomoBackstab = true;
  float blockDefenseAmt = 0.5f, blockCoverage = 0.45f;
  bool onlyBlockMelee = false, shootFromBlock = false;
  float zoomFOV = 55, zoomFOVTp = 0, zoomFOVDz = 53, zoomSensitivity = 0.3f;  // degrees, 1 to 179
  bool fpZoomForTp = false, dropWillDupe = false;
  engine::Ref<engine::GameObject> weaponDropObj;
  bool showAimingCrosshair = true, showZoomedCrosshair = false, verticalWeapon = false;
  float pullBackAmt = 0;
  float unzoomXPosition = -0.02f, unzoomYPosition = 0.0127f, unzoomZPosition = 0;
  float zoomXPosition = -0.07f, zoomYPosition = 0.032f, zoomZPosition = 0;
  float backstabXPosition = -0.07f, backstabYPosition = 0.032f, backstabZPosition = 0;
  float crouchWalkYPosition = -0.01f, crouchYPosition = -0.005f, crouchXPosition = -0.005f;
  float walkYPosition = -0.008f, sprintXPosition = 0.075f, sprintYPosition = 0.0075f, sprintZPosition = 0;
  engine::Vec3 walkBobAngles = engine::Vec3::One(), walkBobPosition = engine::Vec3::One();
  engine::Vec3 sprintBobAngles = engine::Vec3::One(), sprintBobPosition = engine::Vec3::One();
  engine::Vec3 zoomBobAngles = engine::Vec3::One(), zoomBobPosition = engine::Vec3::One();
  engine::Vec3 crouchBobAngles = engine::Vec3::One(), crouchBobPosition = engine::Vec3::One();
  engine::Vec3 proneBobAngles = engine::Vec3::One(), proneBobPosition = engine::Vec3::One();
  float swayAmountUnzoomed = 1, swayAmountZoomed = 1, idleSwayAmt = 1, swimIdleSwayAmt = 1,
        zoomIdleSwayAmt = 1;
  float strafeSideUnzoom = 0.5f, strafeSideZoom = 0.2f, strafeSideSprint = 0.2f;
  float tpSwingTimeL = 0.14f, tpSwingTimeR = 0.25f;
  bool tpOffhandMeleeIsBash = false;
  float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;

  // --- Operations ----------------------------------------------------------
  void InitializeWeapon() override;
  void CancelWeaponPull(bool neutralAnim) override;
  bool CheckForReload() override;
  void RefillAmmunition() override;
  // The camera narrows to the weapon's own zoom while the player zooms.
  float ZoomFieldOfView() const override { return zoomFOV; }
  void InitAutoFireMode();
  void PlayerAltAutoFireSources(double playTime);
  // Why the weapon cannot fire at all (content it needs is missing); empty when it can.
  const std::string& contentError() const { return contentError_; }

  static void Describe(engine::TypeBuilder<WeaponBehavior>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // Set-up
  void QualitySetting();
  void FindKit();
  void FindAmmoDisplays();
  void ShowAmmoText();
  void TakeAudioSources();
  void CollectMaterials();
  void CheckContent();
  void ContentError(const std::string& what);
  bool Level2sPassed() const;
  // Frame update
  void UpdateGeometry();
  void UpdateThirdPersonScale();
  void UpdateAmmoDisplay();
  void UpdateCrosshair();
  void UpdateReloadDecisions(float now);
  void UpdateSprintGate(float now);
  void UpdateEmptyClick(float now);
  void UpdateFireMode();
  void UpdateSprintAnimation(float now);
  void UpdateReleaseWeapon(float now);
  void UpdateOffhandMelee(float now);
  void UpdateTrigger();
  void UpdateBurst(float now);
  void CastAutoFireRay();
  void CastDefusalRay();
  // Firing
  void Fire();
  bool FireGatesOpen(float now);
  bool ScheduleShot(float now);
  void LeaveShot(float now);
  engine::Routine FireOneShot();
  void StartShot();
  void GunShotStart();
  void MeleeSwingStart();
  float SwingDelay() const;
  void CastPellets();
  void CastBullet(engine::Vec3 playerPoint, float d2);
  void CastMelee();
  void LaunchProjectile(float d2);
  void ResolveWaterContinuation(const engine::RaycastHit& hit);
  // Hits
  void HitObject(const engine::RaycastHit& hit, engine::Vec3 directionArg, bool isSecondCast);
  void DamageByLayer(engine::GameObject& object, engine::Vec3 directionArg);
  void EffectsByTag(const engine::RaycastHit& hit, engine::GameObject& object);
  // Recoil and spread
  engine::Vec3 SprayDirection();
  void WeaponKick();
  // Reload
  engine::Routine Reload();
  void StartReload();
  void StopReload();
  void CancelReload(float now);
  void ReloadSingleStep(int needed);
  // Effects
  engine::Routine MuzzFlash();
  engine::Routine SpawnShell();
  engine::Routine BarrelSmoke();
  engine::Routine EmitTracers(engine::Vec3 tracerDirection);
  bool EffectHold() const;
  void ShowMuzzleFlash();
  void ShowShell();
  void ShowTracer(engine::Vec3 tracerDirection);
  engine::Vec3 WeaponPoint(engine::Vec3 offset, bool zoomed, bool keepUp) const;
  void EmitAt(engine::ParticleSystem& particles, engine::Vec3 position);
  // Presentation
  void UpdateShading(float now);
  void BlendToward(engine::Color target);
  void UpdateFirePitches();
  void ChooseMuzzleRenderer();
  void FadeMuzzle(float now);
  void SmoothGunAngles();
  void UpdateFlashlight();
  void ToggleFlashlight();
  void UpdateRoll(float now);

  bool thirdPerson() const;
  bool zoomed() const;
  bool fireHeld() const;
  bool reloading() const;
  bool switching() const;
  bool weaponHidden() const;
  bool deadzoneAiming() const;
  bool holdingBreath() const;
  bool singleShell() const { return bulletsToReload != bulletsPerClip; }
  bool isMeleeSwing() const { return meleeSwingDelay != 0 || meleeActive; }
  float StateTime() const;
  void Trigger(const engine::Ref<engine::Animator>& animator, const char* trigger) const;
  void PlayClick();
  void CameraTrigger(float speed, const char* trigger);

  engine::Ref<engine::GameObject> playerObj, weaponObj;
  engine::Ref<kit::PlayerController> player_;
  engine::Ref<kit::MovementController> movement_;
  engine::Ref<kit::AimController> aim_;
  engine::Ref<kit::WeaponInventory> inventory_;
  engine::Ref<kit::InputMapper> input_;
  engine::Ref<kit::LookController> look_;
  engine::Ref<kit::ImpactEffects> impact_;
  engine::Ref<kit::ObjectPool> pool_;
  engine::Ref<kit::CameraController> camera_;
  engine::Ref<kit::WeaponPivot> pivot_;
  engine::Ref<kit::CamAndWeapAnims> CamAndWeapAnimsComponent;
  engine::Ref<kit::AmmoDisplay> ammoDisplay_, ammoDisplayShadow_;
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::GameObject> mainCam_;
  const engine::TypeInfo* mineType_ = nullptr;    // the level's mines, when the build has them
  const engine::TypeInfo* targetType_ = nullptr;  // the shooting range's targets, likewise
  std::string contentError_;
  bool meleeHitCast_ = false;  // the swing being cast is the off-hand attack
};
