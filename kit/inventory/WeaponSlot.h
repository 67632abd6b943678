// What the kit asks of the weapon in a slot of the weapon inventory. The
// game's weapon component implements it; the kit never sees the weapon's code.
// A slot object without one (a placeholder) is simply shown and hidden.
#pragma once

namespace kit {

class WeaponSlot {
 public:
  // The inventory's selection routine calls this each time it selects the
  // slot, while its switching flag is still set.
  virtual void InitializeWeapon() = 0;
  // Lets a drawn bow or a pulled grenade down; `neutralAnim` also returns the
  // model to its neutral pose.
  virtual void CancelWeaponPull(bool neutralAnim) = 0;
  // Starts a reload if the weapon may reload now; true when it started one.
  virtual bool CheckForReload() = 0;
  // Fills the magazine and the reserve (the give-all testing aid).
  virtual void RefillAmmunition() = 0;
  // The view's vertical field of view while zoomed with this weapon, in
  // degrees; 0 leaves it to the camera's own zoom.
  virtual float ZoomFieldOfView() const { return 0; }
  // A thrown weapon the inventory takes out as an off-hand throw (the grenade).
  virtual bool IsGrenade() const { return false; }

 protected:
  ~WeaponSlot() = default;
};

}  // namespace kit
