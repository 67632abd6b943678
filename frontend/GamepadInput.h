// An SDL game controller as one more input source of the player's input
// mapper: the left stick moves, the right stick looks (through the look
// sensitivity, like the mouse), the right trigger fires and the left one
// aims; A jumps, B crouches, X reloads, Y takes the next weapon, the
// shoulders throw a grenade (left) and strike (right), a click on the left
// stick sprints, Start opens the menu, Back switches the view, the d-pad
// steps weapons (left, right), lights the flashlight (down) and sends DpadUp.
// The front end adds it to the player's object and reports the pad each frame.
#pragma once

#include <bitset>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/input/InputAction.h"
#include "kit/input/InputSource.h"

namespace kit {
class InputMapper;
}

namespace frontend {

struct GamepadState {
  float leftX = 0, leftY = 0;    // -1..1, y up
  float rightX = 0, rightY = 0;  // -1..1, y up
  std::bitset<kit::kActionCount> held;  // actions whose button or trigger is down
};

class GamepadInput : public engine::Component, public kit::InputSource {
  ENGINE_TYPE(GamepadInput, engine::Component)
 public:
  static constexpr float kDeadZone = 0.18f;
  static constexpr float kLookRate = 120.0f;  // look units per second at full tilt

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
