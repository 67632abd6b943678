// The look-sensitivity and view-distance sliders of a settings panel (the
// menu's settings and a level's pause screen). Each change is stored at once
// ("Sensitivity" as slid, "FAR" rounded to the nearest whole number, halves
// to even) and applied to the scene's look controller and main camera.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"

class SlidersScript : public engine::Component {
  ENGINE_TYPE(SlidersScript, engine::Component)
 public:
  engine::Ref<engine::AudioSource> source;  // slider sound; may be absent
  engine::Ref<engine::Slider> sensitivitySlider;
  float sensitivityValue = 0;
  engine::Ref<engine::Slider> farSlider;
  float farValue = 0;

  // The view distance a slider value stores: the nearest whole number, halves to even.
  static int RoundedViewDistance(float sliderValue);

  void Initialization();
  void InitSensitivity();
  void InitFOV();
  void LoadSensitivitySettings();
  void LoadFOVSettings();
  void OnChangeSensitivity();
  void OnChangeFOV();

  static void Describe(engine::TypeBuilder<SlidersScript>& t);

 protected:
  void OnEnable() override { Initialization(); }
};
