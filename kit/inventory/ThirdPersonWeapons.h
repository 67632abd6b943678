// The weapons on the third-person character: the selected weapon's models are
// shown in hand, the back models of the others (when `showOthersOnBack`) on
// the back, and everything else hidden. The weapon reads the selected entry's
// muzzle renderer and effect points while the camera is in third person.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/inventory/MultiDimensionalWeapons.h"

namespace kit {

class ThirdPersonWeapons : public engine::Component {
  ENGINE_TYPE(ThirdPersonWeapons, engine::Component)
 public:
  std::vector<MultiDimensionalWeapons> weapons;  // by weapon number
  bool showOthersOnBack = false;

  // Shows weapon `index` in hand; an index outside `weapons` (e.g. empty hands) shows none.
  void ShowWeapon(int index);
  int selected() const { return selected_; }
  // The selected entry, or null when none is shown.
  const MultiDimensionalWeapons* Current() const;

  static void Describe(engine::TypeBuilder<ThirdPersonWeapons>& t) {
    t.Field("weapons", &ThirdPersonWeapons::weapons)
        .Field("showOthersOnBack", &ThirdPersonWeapons::showOthersOnBack)
        .Method("ShowWeapon", &ThirdPersonWeapons::ShowWeapon);
  }

 private:
  int selected_ = -1;
};

}  // namespace kit
