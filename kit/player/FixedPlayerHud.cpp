/*
 * Fills the HUD set from the component's own references, then installs itself as the registry.
 */
#include "kit/player/FixedPlayerHud.h"

namespace kit {

void FixedPlayerHud::Awake() {
  objects.ammoUiObj = ammo_;
  objects.ammoUiObjShadow = ammoShadow_;
  objects.crosshairUiObj = crosshair_;
  objects.crosshairUiRect = crosshairRect_;
  objects.hitmarkerUiObj = hitmarker_;
  Install(*this);
}

}  // namespace kit
