/*
 * ShowWeapon records the selection and then sets every entry's models to match; Current reads that
 * selection.
 */
#include "kit/inventory/ThirdPersonWeapons.h"

#include "engine/core/GameObject.h"

namespace kit {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void ThirdPersonWeapons::ShowWeapon(int index) {
  // An index outside the list becomes -1, which matches no entry below, so the hand models are all
  // hidden and Current returns null.
  selected_ = index >= 0 && index < static_cast<int>(weapons.size()) ? index : -1;
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
    const MultiDimensionalWeapons& w = weapons[i];
    bool inHand = i == selected_;
    SetShown(w.weaponObject, inHand);
    SetShown(w.weaponObject2, inHand);
    SetShown(w.weaponObjectBack, !inHand && showOthersOnBack);
  }
}

const MultiDimensionalWeapons* ThirdPersonWeapons::Current() const {
  return selected_ >= 0 ? &weapons[selected_] : nullptr;
}

}  // namespace kit
