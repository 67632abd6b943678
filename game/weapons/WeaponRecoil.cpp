// The spray of each pellet and the kick of each gun shot.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponRules.h"
#include "kit/camera/LookController.h"
#include "kit/player/MovementController.h"

using engine::Vec3;

Vec3 WeaponBehavior::SprayDirection() {
  const bool crouched = movement_ && movement_->crouched;
  const bool gun = meleeSwingDelay == 0;
  // Recomputed for each pellet, so a change of stance or zoom shows in the next one. Zoom narrows
  // the spread only when meleeSwingDelay is 0, which is how this class tells a gun from a melee
  // weapon.
  shotSpreadAmt =
      weapon_rules::SpreadAmount(shotSpread, zoomed() && gun, fireModeSelectable && semiAuto, crouched);
  const float g = weapon_rules::SpreadGrowth(useRecoilIncrease, bulletsJustFired, shotsBeforeRecoil,
                                             aimDirRecoilIncrease);
  const float u1 = engine::Random::Value();
  const float u2 = engine::Random::Value();
  // 1 - 2u turns a random 0..1 into 1..-1. With g 1.2 and shotSpreadAmt 0.05 the pellet strays by
  // up to 0.06 on either axis per unit forward. The result is not normalized here.
  const Vec3 local{g * shotSpreadAmt * (1 - 2 * u1), g * shotSpreadAmt * (1 - 2 * u2), 1};
  const engine::Transform& frame = thirdPerson() && mainCam_ ? mainCam_->transform() : transform();
  return frame.TransformDirection(local);
}

void WeaponBehavior::WeaponKick() {
  if (thirdPerson() || !movement_ || !mainCam_) return;
  const kit::MovementController& m = *movement_;
  const bool gun = meleeSwingDelay == 0;
  const weapon_rules::KickScale scale = weapon_rules::KickMultiplier((zoomed() || m.prone) && gun, m.crouched,
                                                                     horizontal != 0 || vertical != 0);
  kickUpAmt = kickUp * scale.upSide;
  kickSideAmt = kickSide * scale.upSide;
  kickRollAmt = kickRoll * scale.roll;
  const float side = engine::Random::Range(-2 * kickSideAmt, 2 * kickSideAmt);
  // The side kick is centred on zero, but the up kick starts at 1.5 times its amount, so a
  // positive kickUp lifts the view on each shot.
  const float up = engine::Random::Range(1.5f * kickUpAmt, 2 * kickUpAmt);
  if (!deadzoneAiming()) {
    // A coin toss picks the sign. With kickRollAmt 6, r has a size of 3 to 6; the factor 1.5 turns
    // 3 into 4.5, and the clamp holds sizes from 4 up at 6.
    const float r = engine::Random::Value() <= 0.5f ? engine::Random::Range(-kickRollAmt, -0.5f * kickRollAmt)
                                                    : engine::Random::Range(0.5f * kickRollAmt, kickRollAmt);
    randZkick = std::clamp(1.5f * r, -std::fabs(kickRollAmt), std::fabs(kickRollAmt));
  }
  engine::Transform& cam = mainCam_->transform();
  kickRotation = engine::Quat::Euler(cam.localEulerAngles() - Vec3{up, side, 0});
  // The camera turns a tenth of the way at once, while kickRotation keeps the full target.
  cam.SetLocalRotation(engine::Quat::Slerp(cam.localRotation(), kickRotation, 0.1f));
  if (!useViewClimb || deadzoneAiming() || !look_) return;
  const float v = weapon_rules::ViewClimbFactor(useRecoilIncrease, m.prone, bulletsJustFired,
                                                shotsBeforeRecoil, viewKickIncrease);
  if (viewClimbUp > 0) look_->recoilY += up * 0.125f * viewClimbUp * (useRecoilIncrease ? v / 6 : 1);
  if (viewClimbSide > 0 || viewClimbRight > 0)
    look_->recoilX += (viewClimbRight + side * 0.25f * viewClimbSide) * (useRecoilIncrease ? v * 0.5f : 1);
}
