// Creation set-up, selection, the two profile settings and the pull cancel.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/effects/AmmoDisplay.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {
constexpr int kHighQuality = 5;
constexpr int kFlagOn = 3;
constexpr float kLevelSettleTime = 2;  // s after a level loads before selections ready or reloads start

kit::AmmoDisplay* AmmoDisplayOn(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<kit::AmmoDisplay>() : nullptr;
}

// Guards an index set in content: a missing pool, a negative index and one past the end all answer
// false.
bool PoolHas(const kit::ObjectPool* pool, int index) {
  return pool && index >= 0 && index < static_cast<int>(pool->entries.size());
}
}  // namespace

// The order matters. FindKit supplies the weapon holder and inventory that the audio and shading
// steps read, and QualitySetting decides spawnShell, which CheckContent looks at last.
void WeaponBehavior::Awake() {
  QualitySetting();
  FindKit();
  if (weaponMesh) {
    // Taken before the third-person view can shrink the mesh; UpdateThirdPersonScale restores the
    // scale saved here.
    weaponMeshInitalPos = weaponMesh->transform().localPosition();
    initialWeaponMeshScale = weaponMesh->transform().localScale();
  }
  TakeAudioSources();
  if (inventory_) {
    shadeColor = inventory_->shadeColor;
    sunLightObj = inventory_->sunLight;
  }
  CollectMaterials();
  if (shotOrigin) {
    origin = shotOrigin->transform().position();
  } else if (muzzleFlash) {
    origin = muzzleFlash->transform().position() + muzzleFlash->transform().forward() * shotOriginDist;
    muzzleFlash->transform().SetLocalEulerAngles({0, 0, 0});
  }
  if (muzzleFlash) {
    FPmuzzleRenderer.Reset(muzzleFlash->GetComponent<engine::MeshRenderer>());
    if (muzzleLightObj) muzzleLightComponent.Reset(muzzleLightObj->GetComponent<engine::Light>());
  }
  if (muzzleSmokeParticles)
    muzzleSmokeComponent.Reset(muzzleSmokeParticles->GetComponent<engine::MeshRenderer>());
  // An unarmed slot needs the references above but no ammunition, angles or content check.
  if (unarmed) return;

  if (meleeSwingDelay != 0) {
    // A melee weapon starts with a full magazine whatever count was configured.
    bulletsLeft = bulletsPerClip;
  } else {
    if (muzzleFlash) {
      if (FPmuzzleRenderer) {
        FPmuzzleRenderer->SetEnabled(false);
        muzzleFlashColor = FPmuzzleRenderer->material().GetColor("_TintColor");
      }
      if (TPmuzzleRenderer) TPmuzzleRenderer->SetEnabled(false);
      if (muzzleLightComponent) muzzleLightComponent->SetEnabled(false);
    }
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative clip size
    // is raised to 0 first. The reserve and the reload step below get the same treatment.
    bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
  }
  muzzleFlashReduction = weapon_rules::InitialFlashReduction(projectileCount, semiAuto);
  liquidMask = bulletMask.bits & ~kBelowWaterLayerBit;
  // A time before the start of the clock, so the first shot does not have to wait out a whole
  // fireRate counted from 0.
  shootStartTime = -1;
  shotSpreadAmt = shotSpread;
  gunAngles = gunAnglesTarget;
  if (weaponMesh) initialRollAngle = weaponMesh->transform().localEulerAngles().z;
  transform().SetLocalEulerAngles(gunAngles);
  initialSilentShots = silentShots;
  ammo = std::clamp(ammo, 0, std::max(maxAmmo, 0));
  bulletsToReload = std::clamp(bulletsToReload, 0, std::max(bulletsPerClip, 0));
  recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
  CheckContent();
}

void WeaponBehavior::OnEnable() { InitAutoFireMode(); }

// Read again at each enable, so a changed setting reaches the weapon the next time it is enabled.
void WeaponBehavior::InitAutoFireMode() { autoFireMode = PlayerPrefsManager::GetAutoFireMode() == kFlagOn; }

void WeaponBehavior::QualitySetting() {
  const bool high = PlayerPrefsManager::GetQuality() == kHighQuality;
  // Shells, barrel smoke and muzzle smoke switch together, and any quality other than kHighQuality
  // turns all three off.
  spawnShell = useBarrelSmoke = useMuzzleSmoke = high;
}

// The main camera is the one whose controller names the player and the
// weapon holder this weapon sits under.
void WeaponBehavior::FindKit() {
  // The search runs outward from the camera: camera to player object, player to its controllers. A
  // missing link leaves the references that depend on it null instead of failing, and
  // InitializeWeapon repeats the search at selection. A camera controller among the parents wins
  // over the one on the main camera.
  camera_.Reset(gameObject()->GetComponentInParent<kit::CameraController>());
  if (!camera_)
    if (engine::Camera* main = engine::Camera::main())
      camera_.Reset(main->GetComponent<kit::CameraController>());
  mainCam_.Reset(camera_ ? camera_->gameObject() : nullptr);
  playerObj = camera_ ? camera_->playerObj : nullptr;
  weaponObj = camera_ ? camera_->weaponObj : nullptr;
  AnimatorComponent.Reset(GetComponent<engine::Animator>());
  CameraAnimatorComponent.Reset(mainCam_ ? mainCam_->GetComponent<engine::Animator>() : nullptr);
  WeaponAnimatorComponent.Reset(weaponMesh ? weaponMesh->GetComponent<engine::Animator>() : nullptr);
  player_.Reset(playerObj ? playerObj->GetComponent<kit::PlayerController>() : nullptr);
  kit::PlayerController* player = player_.Get();
  movement_.Reset(player ? player->movement() : nullptr);
  aim_.Reset(player ? player->aim() : nullptr);
  inventory_.Reset(weaponObj ? weaponObj->GetComponent<kit::WeaponInventory>() : nullptr);
  input_.Reset(player ? player->input() : nullptr);
  look_.Reset(player ? player->look() : nullptr);
  pivot_.Reset(player ? player->pivot() : nullptr);
  impact_.Reset(engine::GameObject::FindObjectOfType<kit::ImpactEffects>());
  // The pool named by the impact effects comes first; the scene search is the fallback.
  pool_.Reset(impact_ && impact_->objectPool ? impact_->objectPool.Get()
                                             : engine::GameObject::FindObjectOfType<kit::ObjectPool>());
  CamAndWeapAnimsComponent = aim_ ? aim_->camAndWeapAnims : nullptr;
  capsule.Reset(playerObj ? playerObj->GetComponent<engine::CapsuleCollider>() : nullptr);
  FindAmmoDisplays();
  // The types are looked up by name, so this code needs no header for them. CastDefusalRay tests
  // the mine type before using it.
  mineType_ = engine::TypeRegistry::Global().Find("MineExplosion");
  targetType_ = engine::TypeRegistry::Global().Find("Target");
}

// The player takes its HUD objects when it starts, which may be after this
// weapon's set-up: the frame update asks again while it has none.
void WeaponBehavior::FindAmmoDisplays() {
  kit::PlayerController* player = player_.Get();
  if (!player) return;
  // Either display may come back null, for instance when the HUD object does not exist yet, and
  // the code that uses them checks for that.
  ammoDisplay_.Reset(AmmoDisplayOn(player->hud().ammoUiObj));
  ammoDisplayShadow_.Reset(AmmoDisplayOn(player->hud().ammoUiObjShadow));
}

void WeaponBehavior::ShowAmmoText() {
  // The counter is shown for guns only; an unarmed slot or a melee weapon turns the text off.
  const bool showAmmo = player_ && player_->showAmmo && !unarmed && meleeSwingDelay == 0;
  for (kit::AmmoDisplay* display : {ammoDisplay_.Get(), ammoDisplayShadow_.Get()})
    if (display && display->text) display->text->SetEnabled(showAmmo);
}

void WeaponBehavior::TakeAudioSources() {
  aSources.clear();
  if (weaponObj)
    for (const auto& component : weaponObj->components())
      if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) aSources.emplace_back(source);
  // The order of the audio sources on the weapon holder gives them their roles: first for shots,
  // second for other sounds, third for the second automatic-fire voice. The first also serves as
  // autoFireAsource1. An index past the end gives null rather than reading outside the list.
  auto at = [this](size_t i) { return i < aSources.size() ? aSources[i].Get() : nullptr; };
  firefx.Reset(at(0));
  otherfx.Reset(at(1));
  autoFireAsource1.Reset(at(0));
  autoFireAsource2.Reset(at(2));
  if (firefx) firefx->clip = fireSnd;
}

void WeaponBehavior::CollectMaterials() {
  meshRenderers.clear();
  materialList.clear();
  materialColors.clear();
  if (!weaponMesh) return;
  for (engine::MeshRenderer* renderer : weaponMesh->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    meshRenderers.emplace_back(renderer);
    // The ignored renderer stays in meshRenderers but enters neither list below. materialList and
    // materialColors must stay the same length, since entry i of one belongs to entry i of the
    // other.
    if (renderer == ignoreMeshShading.Get()) continue;
    materialList.emplace_back(renderer);
    materialColors.push_back(renderer->material().GetColor("_Color"));
  }
}

// What a weapon that shoots cannot do without. Each fault is told once; the
// weapon then refuses to fire rather than reach past the end of a list.
void WeaponBehavior::CheckContent() {
  // The tests form a chain, so only the first fault is reported and the next one shows after that
  // is cured. A projectilePoolIndex of 0 is not checked against the pool, and the shell index
  // matters only while spawnShell is on.
  if (unarmed) return;
  if (static_cast<int>(aSources.size()) < kRequiredAudioSources)
    ContentError("the weapon holder has " + std::to_string(aSources.size()) + " audio sources, it needs " +
                 std::to_string(kRequiredAudioSources));
  else if (projectilePoolIndex != 0 && !PoolHas(pool_.Get(), projectilePoolIndex))
    ContentError("projectilePoolIndex " + std::to_string(projectilePoolIndex) +
                 " is not an object pool entry");
  else if (spawnShell && !PoolHas(pool_.Get(), shellRBPoolIndex))
    ContentError("shellRBPoolIndex " + std::to_string(shellRBPoolIndex) + " is not an object pool entry");
  else
    contentError_.clear();
}

void WeaponBehavior::ContentError(const std::string& what) {
  // Only the latest message is remembered. Repeating it is silent, while a passing check clears
  // it, so a fault that comes back is logged again.
  if (what == contentError_) return;
  contentError_ = what;
  engine::Log::Error("content error: weapon " + gameObject()->Path() + ": " + what + "; it will not fire");
}

bool WeaponBehavior::Level2sPassed() const { return engine::Time::timeSinceLevelLoad() > kLevelSettleTime; }

// Works in two parts. Everything down to CheckContent runs on each call and refreshes references,
// sound, HUD and lights; the rest readies the weapon and runs only while the inventory is
// switching and the level has settled.
void WeaponBehavior::InitializeWeapon() {
  FindKit();
  TakeAudioSources();
  if (firefx) {
    firefx->spatialBlend = 0;
    firefx->panStereo = 0;
    firefx->velocityUpdateMode = engine::VelocityUpdateMode::Auto;
  }
  // The second automatic-fire source gets its clip here because TakeAudioSources gives the fire
  // sound only to the first.
  if (autoFireAsource2) autoFireAsource2->clip = fireSnd;
  firingPauseMinimumTime = fireRate;
  CancelWeaponPull(false);
  muzzActive = true;
  kit::PlayerController* player = player_.Get();
  if (player && player->hud().canvasObj && !player->hud().canvasObj->activeSelf())
    player->hud().canvasObj->SetActive(true);
  ShowAmmoText();
  // A gun that cannot reload and has no ammunition left is put out of sight, unless
  // nonReloadWeapon exempts it. Update applies the same rule on running frames.
  if (!unarmed && !doReload && !nonReloadWeapon && ammo <= 0 && movement_) movement_->hideWeapon = true;
  if (useLight) {
    if (lightConeMesh) lightConeMesh->SetEnabled(lightOn);
    if (spot) spot->SetEnabled(lightOn);
    if (point) point->SetEnabled(lightOn);
  }
  CheckContent();
  if (unarmed || (ammo <= 0 && !doReload && meleeSwingDelay <= 0) || !Level2sPassed() || !switching()) return;
  // The reloading flag lives on the player's aim controller, not on this weapon, so one left set
  // would make the newly drawn weapon look busy.
  StopReload();
  // startTime plus readyTimeAmt is the moment the weapon counts as drawn; automatic reload,
  // release, melee and burst wait for it.
  startTime = engine::Time::time();
  gunAngles = gunAnglesTarget;
  transform().SetLocalEulerAngles(gunAngles);
  // Holds for one selection: the flag is cleared, the ready time is scaled, and the ready sound
  // and animation are skipped.
  if (isOffhandThrow) {
    isOffhandThrow = false;
    readyTimeAmt = readyTime * offhandThrowReadyMod;
    return;
  }
  readyTimeAmt = readyTime;
  if (engine::AudioSource* other = otherfx.Get()) {
    other->volume = 1;
    other->clip = readySnd;
    other->PlayOneShot(readySnd, 1);
  }
  if (!inventory_ || !inventory_->offhandThrowActive) Trigger(WeaponAnimatorComponent, "Ready");
}

void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
  // Forgets a half-drawn shot without firing it. All three flags must go together, because
  // UpdateReleaseWeapon starts a new pull only when both animation flags are clear and releases
  // only when fireOnReleaseState is set.
  fireOnReleaseState = releaseAnimState = pullAnimState = false;
  fireHoldTimer = fireHoldMult = 0;
  if (otherfx) otherfx->Stop();
  if (neutralAnim && weaponNumber != 0) Trigger(WeaponAnimatorComponent, "Neutral");
}

void WeaponBehavior::RefillAmmunition() {
  // Sets both counts to their full values instead of adding to them; a negative limit in the
  // content counts as 0.
  ammo = std::max(maxAmmo, 0);
  bulletsLeft = std::max(bulletsPerClip, 0);
}
