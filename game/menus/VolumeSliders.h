// The volume sliders of the settings screen, a block of their own: master,
// music and effects, each 0..1. Opening the screen sets them from the profile
// (without events); a slide stores its volume and is heard at once.
#pragma once

#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/profile/StoredVolumes.h"

class VolumeSliders : public engine::Component {
  ENGINE_TYPE(VolumeSliders, engine::Component)
 public:
  engine::Ref<engine::Slider> masterSlider, musicSlider, effectsSlider;

  void Initialization();
  // Stores whichever slider moved.
  void OnChange();

  static void Describe(engine::TypeBuilder<VolumeSliders>& t) {
    t.Field("masterSlider", &VolumeSliders::masterSlider)
        .Field("musicSlider", &VolumeSliders::musicSlider)
        .Field("effectsSlider", &VolumeSliders::effectsSlider)
        .Method("Initialization", &VolumeSliders::Initialization)
        .Method("OnChange", &VolumeSliders::OnChange);
  }

 protected:
  void OnEnable() override { Initialization(); }

 private:
  using Row = std::pair<engine::Slider*, StoredVolumes::Volume>;
  std::array<Row, StoredVolumes::kCount> Rows() const;
};
