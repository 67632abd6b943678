// Reloading: one timed wait that refills the magazine, or a chain of steps
// that each load `bulletsToReload` shells; and the cancel the frame update uses.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/AimController.h"
#include "kit/input/InputMapper.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {
constexpr float kSprintInputGate = 0.75f;  // move input beyond which sprinting refuses a reload
constexpr const char* kReloadRoutine = "Reload";
}  // namespace

// Returns true once the routine has been started, which does not mean that a reload runs: Reload
// applies further checks of its own and may end straight away.
bool WeaponBehavior::CheckForReload() {
  if (reloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip ||
      engine::Time::time() - shootStartTime <= fireRate || fireHeld())
    return false;
  sprintReloadState = true;
  StartReload();
  return true;
}

void WeaponBehavior::StartReload() { StartRoutine(kReloadRoutine, Reload()); }

// Stopping the routine does not run the rest of its body, so the reloading flag has to be cleared
// by hand here.
void WeaponBehavior::StopReload() {
  StopRoutine(kReloadRoutine);
  if (aim_) aim_->reloading = false;
}

engine::Routine WeaponBehavior::Reload() {
  kit::MovementController* m = movement_.Get();
  // The refusals come before the first change of state, so a refused reload leaves zoom, sounds
  // and the reloading flag as they were.
  if (meleeActive || !m || m->hideWeapon || !Level2sPassed()) co_return;
  if (m->sprint && (std::fabs(horizontal) > kSprintInputGate || std::fabs(vertical) > kSprintInputGate) &&
      !(m->cancelSprint || m->sprintReload))
    co_return;
  if (ammo <= 0) co_return;
  if (player_) player_->zoomed = false;
  if (!singleShell()) {
    if (otherfx) {
      otherfx->volume = 1;
      otherfx->clip = reloadSnd;
      otherfx->Play();
    }
    const bool rifle = weaponNumber >= 5 && weaponNumber <= 7;
    CameraTrigger(1, PistolSprintAnim ? "CamReloadPistol" : rifle ? "CamReloadAK47" : "CamReloadMP5");
    Trigger(WeaponAnimatorComponent, "Reload");
  }
  if (aim_) aim_->reloading = true;
  reloadStartTime = engine::Time::time();
  burstState = false;
  burstShotsFired = 0;
  // The first step of a shell reload has bulletsReloaded at 0 and loads without a wait; later
  // steps wait reloadTime before their shells go in.
  if (!singleShell() || bulletsReloaded > 0) co_await engine::WaitForSeconds(reloadTime);
  // Counted after the wait, so the transfer works from the rounds in the magazine at this moment.
  const int needed = bulletsPerClip - bulletsLeft;
  bulletsNeeded = needed;
  if (!singleShell()) {
    if (aim_) aim_->reloading = false;
    const weapon_rules::Rounds after = weapon_rules::MagazineTransfer({bulletsLeft, ammo}, bulletsPerClip);
    bulletsLeft = after.bulletsLeft;
    ammo = after.ammo;
    co_return;
  }
  ReloadSingleStep(needed);
}

void WeaponBehavior::ReloadSingleStep(int needed) {
  const weapon_rules::ShellLoad load =
      weapon_rules::SingleShellTransfer({bulletsLeft, ammo}, bulletsPerClip, bulletsToReload);
  bulletsLeft = load.rounds.bulletsLeft;
  ammo = load.rounds.ammo;
  bulletsReloaded += load.reloaded;
  // The magazine was already full before this step, so the chain ends here and the counter goes
  // back to 0 for the next reload.
  if (needed <= 0) {
    if (aim_) aim_->reloading = false;
    bulletsReloaded = 0;
    return;
  }
  // The next step is a routine of its own; this one ends after the sound.
  StartReload();
  Trigger(WeaponAnimatorComponent, "Reload");
  Trigger(CameraAnimatorComponent, "CamReloadSingle");
  const bool prone = movement_ && movement_->prone;
  engine::AudioSource* other = otherfx.Get();
  // needed was taken before this step's transfer. With 8 per clip, 5 loaded and 1 per step, needed
  // runs 3, 2, 1: the first two steps play the normal sound, the third plays the last-shell sound
  // and clears the reloading flag.
  if (bulletsToReload < needed && ammo > 0) {
    if (other) other->clip = reloadSnd;
    if (!prone) Trigger(PlayerModelAnim, "ReloadSingle");
  } else {
    if (other) other->clip = reloadLastSnd;
    Trigger(WeaponAnimatorComponent, "Neutral");
    if (!prone) Trigger(PlayerModelAnim, "ReloadLast");
    if (!prone && tpUseShotgunAnims) Trigger(tpShotgunAnim, "Pump");
    reloadLastStartTime = engine::Time::time();
    if (aim_) aim_->reloading = false;
  }
  if (other) {
    const float scale = engine::Time::timeScale();
    other->volume = 1;
    // Pitch follows the time scale, so the sound drops along with slow motion.
    other->pitch = engine::Random::Range(0.95f * scale, scale);
    other->PlayOneShot(other->clip, 1);
  }
  reloadEndTime = engine::Time::time();
}

void WeaponBehavior::CancelReload(float now) {
  if (!reloading()) return;
  // The routine must stop before the code below settles the rounds, or its own transfer could
  // still follow later.
  StopReload();
  if (singleShell()) {
    reloadStartTime = reloadEndTime = reloadLastStartTime = kNoReload;
    bulletsReloaded = 0;
  }
  CameraTrigger(1, "CamIdle");
  // A magazine more than half way in stays in: the reload completes at once.
  if (!singleShell() && now > reloadStartTime + 0.5f * reloadTime && !sprintReloadState) {
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    const weapon_rules::Rounds after = weapon_rules::MagazineTransfer({bulletsLeft, ammo}, bulletsPerClip);
    bulletsLeft = after.bulletsLeft;
    ammo = after.ammo;
    sprintReloadState = true;
    return;
  }
  if (otherfx) otherfx->clip = nullptr;
  if (!singleShell()) Trigger(WeaponAnimatorComponent, "Reload");
}
