// The settings of the player's view and look, beside the sensitivity and view
// distance sliders: the field of view (whole degrees of the vertical view, 60
// to 100), looking up and down inverted, and the game controller's look
// sensitivity. Each change is stored at once and applied to the scene's
// camera, look controller and input mapper; Initialization (when enabled)
// reads the stored values anew, leaving a control at its scene value while
// nothing usable is stored.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class ViewSettings : public engine::Component {
  ENGINE_TYPE(ViewSettings, engine::Component)
 public:
  engine::Ref<engine::AudioSource> source;  // the click; may be absent
  engine::Ref<engine::Slider> fieldOfViewSlider;
  engine::Ref<engine::Toggle> invertLookToggle;
  engine::Ref<engine::Slider> gamepadSensitivitySlider;

  // The degrees a slider value stores: the nearest whole one inside the range.
  static int FieldOfViewDegrees(float sliderValue);

  void Initialization();
  void OnChangeFieldOfView();
  void OnChangeInvertLook();
  void OnChangeGamepadSensitivity();

  static void Describe(engine::TypeBuilder<ViewSettings>& t);

 protected:
  void OnEnable() override { Initialization(); }
};
