// An SDL game controller as one more input source of the player's input
// mapper. What each button, trigger and stick does comes from the gamepad
// part of the player's bindings record (content/data/InputBindings.json):
// sticks past the dead zone drive axes (the look axes through the look
// sensitivity and a turn rate, like the mouse, and the mapper's gamepad sensitivity), buttons and triggers
// hold actions. The front end adds it to the player's object, hands it the keyboard's bindings record, and
// reports the pad each frame.
#pragma once

#include <array>
#include <bitset>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/input/InputAction.h"
#include "kit/input/InputBindings.h"
#include "kit/input/InputSource.h"

namespace kit {
class InputMapper;
}

namespace frontend {

// Where each control is: buttons 0 or 1, triggers 0..1, sticks -1..1 with y up.
struct GamepadState {
  std::array<float, kit::kGamepadControlCount> position{};
  float& operator[](kit::GamepadControl c) { return position[static_cast<size_t>(c)]; }
  float operator[](kit::GamepadControl c) const { return position[static_cast<size_t>(c)]; }
};

class GamepadInput : public engine::Component, public kit::InputSource {
  ENGINE_TYPE(GamepadInput, engine::Component)
 public:
  static constexpr float kDeadZone = 0.18f;
  static constexpr float kLookRate = 120.0f;  // look units per second at full tilt

  std::shared_ptr<const kit::InputBindings> bindings;

  void Report(const GamepadState& state) { state_ = state; }
  void Contribute(kit::InputFrame& frame) override;

  static void Describe(engine::TypeBuilder<GamepadInput>&) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GamepadState state_;
  std::bitset<kit::kActionCount> previous_;
  engine::Ref<kit::InputMapper> mapper_;
};

}  // namespace frontend
