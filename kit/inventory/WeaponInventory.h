// The player's weapons: the direct children of the weapon holder (the object
// carrying this component), one per slot, slot 0 the empty hands. One slot is
// active at a time; the others' objects are inactive.
//
// Start: the stored "CurrentlySelectedGun" v (the weapon shop's index from 0)
// picks slot v + 1; the player also owns slot 1, or slot 2 when v is 0, plus
// the empty hands and `extraOwnedSlots` (a knife). A stored value that names
// no shop weapon falls back to the first one (v = 0), with a log line.
//
// Switching (NextWeapon/PreviousWeapon input, SelectWeapon) is a routine:
// the old weapon's pull is cancelled and it is put away, the new one is
// activated and set up through WeaponSlot while `switching` is still set, then
// `switching` clears after `switchTime`.
//
// Grenades: while the Grenade input is held and a grenade slot is owned, the
// inventory takes the grenade out as an off-hand throw (`offhandThrowActive`,
// `pullGrenadeState`, `displayingGrenade`); once the weapon reports the throw
// (`grenadeThrownState`) the previous weapon comes back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "kit/platform/KitProfileKeys.h"

namespace kit {

class InputMapper;
class PlayerController;
class WeaponSlot;

class WeaponInventory : public engine::Component {
  ENGINE_TYPE(WeaponInventory, engine::Component)
 public:
  static constexpr const char* kSelectedGunKey = profilekeys::kSelectedGun;
  static constexpr const char* kSunName = "Sun";  // the level object a weapon's shading tests against

  int shopWeaponCount = 6;           // slots 1..shopWeaponCount are the shop's weapons in shop order
  std::vector<int> extraOwnedSlots;  // owned from the start whatever was bought (e.g. the knife)
  int grenadeWeapon = -1;            // the grenade's slot; -1: the first slot whose weapon is a grenade
  float switchTime = 0.5f;           // s from putting one weapon away to the next being ready
  engine::Color shadeColor{0.5f, 0.5f, 0.5f, 1};  // tint of a weapon in shadow
  engine::Ref<engine::GameObject> sunLight;       // the sun; the level's object named "Sun" when not set
  engine::Color waterMuzzleFlashColor{0.6f, 0.75f, 1, 1};

  // --- State --------------------------------------------------------------
  int currentWeapon = 0;
  bool switching = false;
  bool displayingGrenade = false;
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  float sprintSwitchTime = 0;  // game time the weapon last went into or out of its sprint pose (weapon-set)

  int SlotCount() const;
  bool IsOwned(int slot) const;
  engine::GameObject* SlotObject(int slot) const;
  WeaponSlot* CurrentSlot() const;
  // Starts the switching routine; false when the slot is not owned, is the
  // current one, or a switch is running.
  bool SelectWeapon(int slot);
  void Select(int slot) { SelectWeapon(slot); }
  // Owns every slot and fills every weapon's ammunition.
  void GiveAllWeaponsAndAmmo();

  static void Describe(engine::TypeBuilder<WeaponInventory>& t) {
    t.Field("shopWeaponCount", &WeaponInventory::shopWeaponCount)
        .Field("extraOwnedSlots", &WeaponInventory::extraOwnedSlots)
        .Field("grenadeWeapon", &WeaponInventory::grenadeWeapon)
        .Field("switchTime", &WeaponInventory::switchTime)
        .Field("shadeColor", &WeaponInventory::shadeColor)
        .Field("sunLight", &WeaponInventory::sunLight)
        .Field("waterMuzzleFlashColor", &WeaponInventory::waterMuzzleFlashColor)
        .Method("SelectWeapon", &WeaponInventory::Select)
        .Method("GiveAllWeaponsAndAmmo", &WeaponInventory::GiveAllWeaponsAndAmmo);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int StartingSlot();
  void Own(int slot);
  void Show(int slot);
  int NextOwned(int step) const;
  void UpdateGrenade();
  engine::Routine Switch(int slot);
  void FindSunLight();
  void FindGrenade();

  std::vector<bool> owned_;
  engine::Ref<InputMapper> input_;
  engine::Ref<PlayerController> player_;
  int beforeGrenade_ = -1;  // the weapon to return to after an off-hand throw
};

}  // namespace kit
