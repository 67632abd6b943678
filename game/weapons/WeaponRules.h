// The weapon's arithmetic, apart from the component so each rule reads (and
// is tested) on its own: spread, kick, recoil growth, reload transfers, the
// fire-mode cycle, shell scaling and the smoothing the presentation uses.
#pragma once

#include "engine/core/Math.h"

namespace weapon_rules {

// Half-width of the spread square at unit distance for one pellet.
float SpreadAmount(float shotSpread, bool zoomedGun, bool selectableSemi, bool crouched);

// Factor on the spread of the next pellet; with recoil increase it grows once
// more than `shotsBeforeRecoil` shots are in the current string.
float SpreadGrowth(bool useRecoilIncrease, int bulletsJustFired, int shotsBeforeRecoil,
                   float aimDirRecoilIncrease);

// Factor on the view climb of a shot.
float ViewClimbFactor(bool useRecoilIncrease, bool prone, int bulletsJustFired, int shotsBeforeRecoil,
                      float viewKickIncrease);

struct KickScale {
  float upSide = 1;  // on kickUp and kickSide
  float roll = 1;    // on kickRoll
};
// Zoomed or prone with a gun kicks at the configured amounts; otherwise 1.75x
// (2.75x while crouch-walking) with half the roll.
KickScale KickMultiplier(bool zoomedOrProneGun, bool crouched, bool movingInput);

struct Rounds {
  int bulletsLeft = 0;
  int ammo = 0;
};
// A whole magazine from the reserve.
Rounds MagazineTransfer(Rounds now, int bulletsPerClip);

struct ShellLoad {
  Rounds rounds;
  int reloaded = 0;  // added to bulletsReloaded
};
// One step of a single-shell reload of `bulletsToReload` rounds.
ShellLoad SingleShellTransfer(Rounds now, int bulletsPerClip, int bulletsToReload);

struct FireMode {
  bool semiAuto = false;
  bool burstFire = false;
  float muzzleFlashReduction = 6.5f;
};
// The mode after one fire-mode press of a selectable weapon.
FireMode NextFireMode(FireMode now, bool burstAndAuto, int projectileCount);
// The muzzle flash's fade per second a weapon starts with.
float InitialFlashReduction(int projectileCount, bool semiAuto);

// The empty click sounds only once the weapon's state animation is this far through.
inline constexpr float kStateTimeGate = 0.65f;

struct ShellThrow {
  float scale = 1;  // on shellScale
  float force = 1;  // on shellForce
};
ShellThrow ShellScaling(float shellScaleX, bool thirdPerson);

// Signed shortest turn from `from` to `to`, in degrees (-180..180].
float DeltaAngle(float from, float to);
// Critically damped approach of `current` toward `target` over about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace weapon_rules
