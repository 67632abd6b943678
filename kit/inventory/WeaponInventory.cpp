/*
 * Start picks and shows the first weapon; later switches go through SelectWeapon, which starts the
 * Switch routine. Update calls it for the next, previous and grenade inputs while the player is
 * alive. An off-hand throw is two such switches, to the grenade and back, with offhandThrowActive
 * set in between and grenadeThrownState triggering the return. Awake sizes the ownership flags
 * from the holder's children, so the slots must exist by then.
 */
#include "kit/inventory/WeaponInventory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponSlot.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace kit {

namespace {
constexpr int kEmptyHands = 0;
constexpr int kFirstShopSlot = 1;
}  // namespace

int WeaponInventory::SlotCount() const { return static_cast<int>(gameObject()->children().size()); }

bool WeaponInventory::IsOwned(int slot) const {
  return slot >= 0 && slot < static_cast<int>(owned_.size()) && owned_[slot];
}

engine::GameObject* WeaponInventory::SlotObject(int slot) const {
  return slot >= 0 && slot < SlotCount() ? gameObject()->children()[slot] : nullptr;
}

WeaponSlot* WeaponInventory::CurrentSlot() const {
  engine::GameObject* object = SlotObject(currentWeapon);
  return object ? object->GetComponent<WeaponSlot>() : nullptr;
}

void WeaponInventory::Own(int slot) {
  if (slot >= 0 && slot < static_cast<int>(owned_.size())) owned_[slot] = true;
}

void WeaponInventory::Awake() {
  input_.Reset(gameObject()->GetComponentInParent<InputMapper>());
  player_.Reset(gameObject()->GetComponentInParent<PlayerController>());
  owned_.assign(SlotCount(), false);
}

// The slot to start on, from the stored shop index; owns what goes with it.
int WeaponInventory::StartingSlot() {
  int stored = engine::PlayerPrefs::GetInt(kSelectedGunKey, 0);
  // Caps the shop range to the slots that exist: with 6 shop weapons but 4 children, slots 1 to 3
  // remain and stored values 0 to 2 are valid.
  int shopCount = std::min(shopWeaponCount, SlotCount() - kFirstShopSlot);
  int index = stored;
  if (index < 0 || index >= shopCount) {
    engine::Log::Warning("WeaponInventory: stored \"CurrentlySelectedGun\" " + std::to_string(stored) +
                         " names no weapon; starting on the first shop weapon");
    index = 0;
  }
  Own(kEmptyHands);
  for (int slot : extraOwnedSlots) Own(slot);
  if (shopCount <= 0) return kEmptyHands;
  Own(index + kFirstShopSlot);
  Own(index == 0 ? kFirstShopSlot + 1 : kFirstShopSlot);
  return index + kFirstShopSlot;
}

void WeaponInventory::Start() {
  FindSunLight();
  FindGrenade();
  currentWeapon = StartingSlot();
  Show(currentWeapon);
  if (WeaponSlot* weapon = CurrentSlot()) weapon->InitializeWeapon();
}

void WeaponInventory::FindGrenade() {
  // Searches only while grenadeWeapon is negative, so a slot set beforehand wins and the first
  // match ends the loop.
  for (int i = kEmptyHands + 1; grenadeWeapon < 0 && i < SlotCount(); ++i)
    if (auto* weapon = SlotObject(i)->GetComponent<WeaponSlot>(); weapon && weapon->IsGrenade())
      grenadeWeapon = i;
}

void WeaponInventory::FindSunLight() {
  if (!sunLight) sunLight.Reset(engine::GameObject::Find(kSunName));
}

void WeaponInventory::Show(int slot) {
  for (int i = 0; i < SlotCount(); ++i)
    if (engine::GameObject* object = SlotObject(i); object->activeSelf() != (i == slot))
      object->SetActive(i == slot);
}

bool WeaponInventory::SelectWeapon(int slot) {
  if (switching || slot == currentWeapon || !IsOwned(slot)) return false;
  StartRoutine("Switch", Switch(slot));
  return true;
}

engine::Routine WeaponInventory::Switch(int slot) {
  switching = true;
  // Must come before currentWeapon changes, as CurrentSlot finds the old weapon through it.
  if (WeaponSlot* old = CurrentSlot()) old->CancelWeaponPull(true);
  co_await engine::WaitForSeconds(switchTime * 0.5);
  // The swap falls halfway: with switchTime 0.5 the old weapon stays for 0.25 s, and the new one
  // has 0.25 s before another switch is accepted.
  currentWeapon = slot;
  Show(slot);
  if (auto* body = gameObject()->GetComponentInParent<MovementController>()) body->hideWeapon = false;
  if (WeaponSlot* weapon = CurrentSlot()) weapon->InitializeWeapon();
  co_await engine::WaitForSeconds(switchTime * 0.5);
  switching = false;
}

void WeaponInventory::GiveAllWeaponsAndAmmo() {
  owned_.assign(SlotCount(), true);
  for (int i = 0; i < SlotCount(); ++i)
    if (auto* weapon = SlotObject(i)->GetComponent<WeaponSlot>()) weapon->RefillAmmunition();
}

// The next owned slot after the current one in `step` direction, skipping
// the empty hands while anything else is owned.
int WeaponInventory::NextOwned(int step) const {
  int count = SlotCount();
  for (int i = 1; i < count; ++i) {
    // The second % brings a negative remainder back into range: with 5 slots, from slot 1 with
    // step -1, i = 2 gives -1, then 4.
    int slot = ((currentWeapon + step * i) % count + count) % count;
    if (IsOwned(slot) && slot != kEmptyHands && slot != grenadeWeapon) return slot;
  }
  // Nothing else to go to: SelectWeapon refuses the current slot, so the input has no effect.
  return currentWeapon;
}

void WeaponInventory::Update() {
  if (!input_ || (player_ && player_->dead())) return;
  // Runs before the cycling inputs, so a throw begun in this frame already blocks them.
  UpdateGrenade();
  if (offhandThrowActive) return;
  if (input_->Pressed(InputAction::NextWeapon)) SelectWeapon(NextOwned(1));
  if (input_->Pressed(InputAction::PreviousWeapon)) SelectWeapon(NextOwned(-1));
}

void WeaponInventory::UpdateGrenade() {
  bool canThrow = grenadeWeapon > kEmptyHands && IsOwned(grenadeWeapon);
  if (canThrow && !offhandThrowActive && !switching && input_->Pressed(InputAction::Grenade)) {
    beforeGrenade_ = currentWeapon;
    offhandThrowActive = pullGrenadeState = displayingGrenade = true;
    grenadeThrownState = false;
    SelectWeapon(grenadeWeapon);
    return;
  }
  // Waits for switching to clear because SelectWeapon refuses during a switch, and with the flags
  // cleared below the return would not be tried again.
  if (offhandThrowActive && grenadeThrownState && !switching) {
    offhandThrowActive = pullGrenadeState = displayingGrenade = grenadeThrownState = false;
    SelectWeapon(beforeGrenade_);
  }
}

}  // namespace kit
