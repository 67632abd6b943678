// The keyboard and mouse as an input source. The desktop front end reports
// key changes by name ("W", "Space", "Mouse0") and mouse travel; the bindings
// record turns them into actions and axes, with the keys the player chose in
// the profile in place of the designed ones (KeyRebinding). A key pressed and
// released between two frames still counts as a press.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/input/InputBindings.h"
#include "kit/input/InputSource.h"

namespace kit {

class InputMapper;

class KeyboardMouseInput : public engine::Component, public InputSource {
  ENGINE_TYPE(KeyboardMouseInput, engine::Component)
 public:
  std::shared_ptr<const InputBindings> bindings;  // as designed

  // Takes the keys stored in the profile anew (when enabled, and after a rebinding).
  void ApplyKeySettings();
  // The record in use: `bindings` with the player's keys (null without `bindings`).
  const InputBindings* Active();
  void SetKey(const std::string& key, bool down);
  // Pixels moved since the last report: x to the right, y up.
  void MoveMouse(float dx, float dy);
  // Lets go of every key (the window lost focus).
  void ReleaseAllKeys();

  void Contribute(InputFrame& frame) override;

  static void Describe(engine::TypeBuilder<KeyboardMouseInput>& t) {
    t.Field("bindings", &KeyboardMouseInput::bindings)
        .Method("ReleaseAllKeys", &KeyboardMouseInput::ReleaseAllKeys)
        .Method("ApplyKeySettings", &KeyboardMouseInput::ApplyKeySettings);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct KeyState {
    bool down = false;
    bool tapped = false;  // went down since the last sample
  };
  std::shared_ptr<const InputBindings> active_;
  std::shared_ptr<const InputBindings> activeFrom_;  // the `bindings` that active_ was made from
  std::vector<KeyState> keys_;                       // one per binding
  float mouseX_ = 0, mouseY_ = 0;
  engine::Ref<InputMapper> mapper_;
};

}  // namespace kit
