/*
 * Moves two settings between the saved profile, a pair of sliders and the live scene. On enable,
 * the stored values go to the sliders and then to the look controller and main camera. On a
 * slider's change the value is stored first, and the Load methods read it back, so the scene
 * follows the profile and not the slider.
 */
#include "game/ui/SlidersScript.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/ui/PlayClick.h"
#include "kit/camera/LookController.h"

using P = PlayerPrefsManager;

void SlidersScript::Describe(engine::TypeBuilder<SlidersScript>& t) {
  t.Field("source", &SlidersScript::source)
      .Field("sensitivitySlider", &SlidersScript::sensitivitySlider)
      .Field("farSlider", &SlidersScript::farSlider)
      .Method("Initialization", &SlidersScript::Initialization)
      .Method("InitSensitivity", &SlidersScript::InitSensitivity)
      .Method("InitFOV", &SlidersScript::InitFOV)
      .Method("LoadSensitivitySettings", &SlidersScript::LoadSensitivitySettings)
      .Method("LoadFOVSettings", &SlidersScript::LoadFOVSettings)
      .Method("OnChangeSensitivity", &SlidersScript::OnChangeSensitivity)
      .Method("OnChangeFOV", &SlidersScript::OnChangeFOV);
}

int SlidersScript::RoundedViewDistance(float sliderValue) {
  // nearbyint rounds halves to even in the default rounding mode (150.5 gives 150).
  const double rounded = std::nearbyint(static_cast<double>(sliderValue));
  // NaN fails both comparisons of the clamp below and would reach the int cast, which is undefined
  // for it.
  if (std::isnan(rounded)) return 0;
  // Both int limits are exact in a double, so clamping before the cast keeps it defined: 3e9 gives
  // 2147483647.
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  return static_cast<int>(rounded < kMin ? kMin : rounded > kMax ? kMax : rounded);
}

void SlidersScript::Initialization() {
  InitSensitivity();
  InitFOV();
}

// The sliders are set without their change event: loading must not store or click.
void SlidersScript::InitSensitivity() {
  if (!sensitivitySlider) return;
  sensitivityValue = P::GetSensitivity();
  sensitivitySlider->SetValueWithoutNotify(sensitivityValue);
  LoadSensitivitySettings();
}

void SlidersScript::InitFOV() {
  // Without a slider the stored distance isn't applied to the camera either, as LoadFOVSettings is
  // skipped too.
  if (!farSlider) return;
  farValue = static_cast<float>(P::GetFAR());
  farSlider->SetValueWithoutNotify(farValue);
  LoadFOVSettings();
}

void SlidersScript::LoadSensitivitySettings() {
  if (auto* look = engine::GameObject::FindObjectOfType<kit::LookController>())
    look->sensitivity = P::GetSensitivity();
}

void SlidersScript::LoadFOVSettings() {
  if (auto* camera = engine::Camera::main()) camera->farClipPlane = static_cast<float>(P::GetFAR());
}

void SlidersScript::OnChangeSensitivity() {
  presentation::PlayClick(source);
  if (sensitivitySlider) P::SetSensitivity(sensitivitySlider->value());
  LoadSensitivitySettings();
}

void SlidersScript::OnChangeFOV() {
  presentation::PlayClick(source);
  // Must come before LoadFOVSettings, which reads the profile. At 150.5 the profile is given 150,
  // while the slider itself is left at 150.5.
  if (farSlider) P::SetFAR(RoundedViewDistance(farSlider->value()));
  LoadFOVSettings();
}
