/*
 * Moves three settings between the menu controls and the player's stored preferences.
 * Initialization carries stored values into the controls; each change handler goes the other way,
 * first storing the value, then asking the scene's component to apply its setting. The limits come
 * from the components that use the values, so loading and storing share one range.
 */
#include "game/menus/ViewSettings.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/menus/MenuCommon.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/ui/SlidersScript.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/input/InputMapper.h"
#include "kit/platform/StoredSetting.h"

using P = PlayerPrefsManager;
using kit::CameraController;
using kit::InputMapper;
using kit::StoredSetting;

void ViewSettings::Describe(engine::TypeBuilder<ViewSettings>& t) {
  t.Field("source", &ViewSettings::source)
      .Field("fieldOfViewSlider", &ViewSettings::fieldOfViewSlider)
      .Field("invertLookToggle", &ViewSettings::invertLookToggle)
      .Field("gamepadSensitivitySlider", &ViewSettings::gamepadSensitivitySlider)
      .Method("Initialization", &ViewSettings::Initialization)
      .Method("OnChangeFieldOfView", &ViewSettings::OnChangeFieldOfView)
      .Method("OnChangeInvertLook", &ViewSettings::OnChangeInvertLook)
      .Method("OnChangeGamepadSensitivity", &ViewSettings::OnChangeGamepadSensitivity);
}

int ViewSettings::FieldOfViewDegrees(float sliderValue) {
  // Rounding comes before the clamp, so the result is a whole number within the limits: with 60 to
  // 100, 72.6 gives 73 and 104 gives 100.
  return std::clamp(SlidersScript::RoundedViewDistance(sliderValue), CameraController::kMinFieldOfViewSetting,
                    CameraController::kMaxFieldOfViewSetting);
}

// The controls are set without their change events: loading must not store or click.
void ViewSettings::Initialization() {
  if (fieldOfViewSlider)
    if (const auto degrees =
            StoredSetting::Whole(P::FieldOfViewPref, CameraController::kMinFieldOfViewSetting,
                                 CameraController::kMaxFieldOfViewSetting))
      fieldOfViewSlider->SetValueWithoutNotify(static_cast<float>(*degrees));
  // Flag yields a plain yes or no, so a toggle that is present is set on every pass, while the
  // sliders are skipped when no value comes back.
  if (invertLookToggle) invertLookToggle->SetIsOnWithoutNotify(StoredSetting::Flag(P::InvertLookYPref));
  if (gamepadSensitivitySlider)
    if (const auto stored =
            StoredSetting::Number(P::GamepadSensitivityPref, InputMapper::kMinGamepadSensitivity,
                                  InputMapper::kMaxGamepadSensitivity))
      gamepadSensitivitySlider->SetValueWithoutNotify(*stored);
}

void ViewSettings::OnChangeFieldOfView() {
  menus::PlayClick(source);
  if (!fieldOfViewSlider) return;
  // Stored before the camera is told, because the apply call is handed no value. Without a camera
  // in the scene the choice is still kept.
  P::SetFieldOfView(FieldOfViewDegrees(fieldOfViewSlider->value()));
  if (auto* camera = engine::GameObject::FindObjectOfType<CameraController>())
    camera->ApplyFieldOfViewSetting();
}

void ViewSettings::OnChangeInvertLook() {
  menus::PlayClick(source);
  if (!invertLookToggle) return;
  P::SetInvertLookY(invertLookToggle->isOn() ? P::kYes : P::kNo);
  if (auto* look = engine::GameObject::FindObjectOfType<kit::LookController>()) look->ApplyInvertSetting();
}

void ViewSettings::OnChangeGamepadSensitivity() {
  menus::PlayClick(source);
  if (!gamepadSensitivitySlider) return;
  // Held to the same limits Initialization reads with; fractions are kept, unlike the field of
  // view.
  P::SetGamepadSensitivity(std::clamp(gamepadSensitivitySlider->value(), InputMapper::kMinGamepadSensitivity,
                                      InputMapper::kMaxGamepadSensitivity));
  if (auto* mapper = engine::GameObject::FindObjectOfType<InputMapper>())
    mapper->ApplyGamepadSensitivitySetting();
}
