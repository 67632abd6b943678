/*
 * Computes spread, recoil growth, kick scale, ammunition transfers, fire modes and smoothing as
 * plain functions that keep no state. Callers pass in current values and store what comes back, so
 * a rule takes effect only when the weapon writes the result to its own fields. The exception is
 * the smoothing velocity, which is updated through a reference and must be kept by the caller from
 * one frame to the next.
 */
#include "game/weapons/WeaponRules.h"

#include <algorithm>
#include <cmath>

namespace weapon_rules {

namespace {
// The growth exponent divides by the designer's increase: an increase of 0
// or less takes the plain curve (1), and no growth passes kMaxGrowth, so a
// tiny increase cannot make the spread or the climb infinite.
constexpr float kMaxGrowth = 100;

// Both callers pass more shots than the threshold, so the base is at least 2. With 6 shots, a
// threshold of 3 and an increase of 1.2, the exponent is 1 and the growth 4. A larger increase
// lowers the exponent and so softens the growth.
float GrowthAfter(int bulletsJustFired, int shotsBeforeRecoil, float increase) {
  const float exponent = 1.2f / (increase > 0 ? increase : 1.0f);
  const float growth = std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1), exponent);
  return std::isfinite(growth) ? std::min(growth, kMaxGrowth) : kMaxGrowth;
}
}  // namespace

float SpreadAmount(float shotSpread, bool zoomedGun, bool selectableSemi, bool crouched) {
  const float stance = crouched ? 0.75f : 1.0f;
  float base;
  // A spread of 0.06 becomes 0.012 when zoomed in selectable semi-auto, and 0.009 once crouching
  // takes its quarter off.
  if (zoomedGun)
    base = selectableSemi ? shotSpread / 5 : shotSpread / 3;
  else
    base = selectableSemi ? shotSpread * 0.5f : shotSpread;
  return stance * base;
}

float SpreadGrowth(bool useRecoilIncrease, int bulletsJustFired, int shotsBeforeRecoil,
                   float aimDirRecoilIncrease) {
  if (!useRecoilIncrease) return 1;
  if (bulletsJustFired > shotsBeforeRecoil)
    return GrowthAfter(bulletsJustFired, shotsBeforeRecoil, aimDirRecoilIncrease);
  return 1.2f;
}

float ViewClimbFactor(bool useRecoilIncrease, bool prone, int bulletsJustFired, int shotsBeforeRecoil,
                      float viewKickIncrease) {
  if (!useRecoilIncrease) return 1;
  if (prone) return 0.5f;
  if (bulletsJustFired <= shotsBeforeRecoil) return 1.2f;
  return GrowthAfter(bulletsJustFired, shotsBeforeRecoil, viewKickIncrease);
}

KickScale KickMultiplier(bool zoomedOrProneGun, bool crouched, bool movingInput) {
  if (zoomedOrProneGun) return {1, 1};
  return {crouched && movingInput ? 2.75f : 1.75f, 0.5f};
}

Rounds MagazineTransfer(Rounds now, int bulletsPerClip) {
  const int needed = bulletsPerClip - now.bulletsLeft;
  // Rounds are moved, not created. With 30 per clip, {5, 40} becomes {30, 15}, while {5, 20}
  // becomes {25, 0}.
  if (now.ammo < needed) return {now.bulletsLeft + now.ammo, 0};
  return {bulletsPerClip, now.ammo - needed};
}

ShellLoad SingleShellTransfer(Rounds now, int bulletsPerClip, int bulletsToReload) {
  const int needed = bulletsPerClip - now.bulletsLeft;
  // Fewer rounds are missing than one step holds, so only the gap is filled. With 8 per clip and 2
  // per step, {7, 10} becomes {8, 9}, and the step still reports 2 reloaded. A step that runs the
  // reserve dry reports 0.
  if (needed < bulletsToReload) {
    if (now.ammo < needed) return {{now.bulletsLeft + now.ammo, 0}, 0};
    return {{bulletsPerClip, now.ammo - needed}, bulletsToReload};
  }
  if (now.ammo < bulletsToReload) return {{now.bulletsLeft + now.ammo, 0}, 0};
  return {{now.bulletsLeft + bulletsToReload, now.ammo - bulletsToReload}, bulletsToReload};
}

FireMode NextFireMode(FireMode now, bool burstAndAuto, int projectileCount) {
  const bool pellets = projectileCount > 1;
  // With burstAndAuto the presses cycle semi, burst, automatic and back to semi; without it they
  // swap semi on and off and leave burstFire alone.
  if (now.semiAuto) {
    now.semiAuto = false;
    now.muzzleFlashReduction = pellets ? 2.0f : 6.5f;
    if (burstAndAuto && !now.burstFire) now.burstFire = true;
    return now;
  }
  if (burstAndAuto && now.burstFire)
    now.burstFire = false;
  else
    now.semiAuto = true;
  now.muzzleFlashReduction = pellets ? 2.0f : 3.5f;
  return now;
}

float InitialFlashReduction(int projectileCount, bool semiAuto) {
  if (projectileCount >= 2) return 2;
  return semiAuto ? 3.5f : 6.5f;
}

ShellThrow ShellScaling(float shellScaleX, bool thirdPerson) {
  if (!thirdPerson) return {1, 1};
  if (shellScaleX > 3) return {0.65f, 1};
  return {1.5f, 1.5f};
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the remainder is -340, which the last correction turns into 20. A half turn
  // comes out as 180, not -180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // The target is unwrapped to lie near current, so going from 350 to 10 aims at 370 and the
  // result can leave 0..360.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

}  // namespace weapon_rules
