/*
 * Ties the zoom slider's lower limit to the selected weapon on enable, and recomputes the zoom
 * flag only when OnChangeFunction is called.
 */
#include "game/menus/SliderSettings.h"

#include <array>

#include "game/profile/PlayerPrefsManager.h"

std::optional<float> SliderSettings::ZoomMinimum(int weapon) {
  static constexpr std::array<float, 4> kMinimumByWeapon = {6, 2, 8, 1};
  // Weapon 2 gives 8; -1 or 4 gives nothing, so OnEnable leaves the limit alone.
  if (weapon < 0 || weapon >= static_cast<int>(kMinimumByWeapon.size())) return std::nullopt;
  return kMinimumByWeapon[static_cast<size_t>(weapon)];
}

void SliderSettings::OnEnable() {
  if (!slider) return;
  if (auto minimum = ZoomMinimum(PlayerPrefsManager::GetCurrentlySelectedGun()))
    slider->SetMinValue(*minimum);
}

void SliderSettings::Reset() {
  if (slider) slider->SetValue(slider->maxValue());
}

void SliderSettings::OnChangeFunction() {
  if (slider) shouldZoom = slider->value() != slider->maxValue();
}
