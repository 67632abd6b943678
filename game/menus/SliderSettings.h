// The zoom slider's binding: its lower limit follows the selected weapon, it
// returns to its maximum when hidden, and `shouldZoom` says whether the player
// has moved it off the maximum.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"

class SliderSettings : public engine::Component {
  ENGINE_TYPE(SliderSettings, engine::Component)
 public:
  engine::Ref<engine::Slider> slider;
  bool shouldZoom = false;

  // The zoom minimum of a weapon index; none for weapons without one (the slider keeps its own).
  static std::optional<float> ZoomMinimum(int weapon);

  void Reset();
  void OnChangeFunction();

  static void Describe(engine::TypeBuilder<SliderSettings>& t) {
    t.Field("slider", &SliderSettings::slider)
        .Field("shouldZoom", &SliderSettings::shouldZoom)
        .Method("Reset", &SliderSettings::Reset)
        .Method("OnChangeFunction", &SliderSettings::OnChangeFunction);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override { Reset(); }
};
