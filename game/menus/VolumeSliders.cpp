#include "game/menus/VolumeSliders.h"

#include "game/profile/StoredVolumes.h"

// Pairs each slider with its volume; an unassigned slider stays in the table as null, so callers
// test it.
std::array<VolumeSliders::Row, StoredVolumes::kCount> VolumeSliders::Rows() const {
  using Volume = StoredVolumes::Volume;
  return {Row{masterSlider.Get(), Volume::Master}, Row{musicSlider.Get(), Volume::Music},
          Row{effectsSlider.Get(), Volume::Effects}};
}

void VolumeSliders::Initialization() {
  for (auto [slider, volume] : Rows())
    if (slider) slider->SetValueWithoutNotify(StoredVolumes::Get(volume));
}

void VolumeSliders::OnChange() {
  // One handler serves all the sliders: the one that differs from its stored volume has moved.
  for (auto [slider, volume] : Rows())
    if (slider && slider->value() != StoredVolumes::Get(volume)) StoredVolumes::Set(volume, slider->value());
}
