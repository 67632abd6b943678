/*
 * Turns the last reported pad state into axes and actions each time Contribute is called. Enabling
 * registers it with a mapper and disabling removes it; previous_ carries the held actions between
 * calls to tell a press from a hold.
 */
#include "frontend/GamepadInput.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"

namespace frontend {

namespace {
// Rescales what lies past the dead zone so that movement starts from 0 without a jump: 0.59 gives
// (0.59 - 0.18) / 0.82 = 0.5.
float Shaped(float v) {
  const float magnitude = std::abs(v);
  if (magnitude < GamepadInput::kDeadZone) return 0;
  return std::copysign((magnitude - GamepadInput::kDeadZone) / (1 - GamepadInput::kDeadZone), v);
}
}  // namespace

void GamepadInput::OnEnable() {
  mapper_.Reset(gameObject()->GetComponentInParent<kit::InputMapper>());
  if (mapper_) mapper_->AddSource(*this);
}

// Both states are cleared, so a button still down after re-enabling counts as a new press.
void GamepadInput::OnDisable() {
  if (mapper_) mapper_->RemoveSource(*this);
  state_ = {};
  previous_.reset();
}

void GamepadInput::Contribute(kit::InputFrame& frame) {
  std::bitset<kit::kActionCount> held;
  // Unscaled time keeps the turn rate independent of the game's time scale: full tilt for 1/60 s
  // at sensitivity 1 gives 2 units.
  const float lookScale =
      kLookRate * engine::Time::unscaledDeltaTime() * (mapper_ ? mapper_->gamepadSensitivity : 1.0f);
  static const std::vector<kit::PadBinding> kNone;
  for (const kit::PadBinding& binding : bindings ? bindings->gamepad : kNone) {
    // A negative value turns the opposite stick direction into a positive position, which can then
    // hold an action.
    const float position = Shaped(state_[binding.control]) * binding.value;
    if (binding.action && position > kit::PadBinding::kHeldAbove)
      held.set(static_cast<size_t>(*binding.action));
    if (!binding.axis) continue;
    const bool look = *binding.axis == kit::InputAxis::LookX || *binding.axis == kit::InputAxis::LookY;
    frame.AddAxis(*binding.axis, look ? position * lookScale : position);
  }
  // Held actions are gathered first, so two controls bound to one action report it once.
  for (size_t i = 0; i < held.size(); ++i) {
    if (!held.test(i)) continue;
    const auto action = static_cast<kit::InputAction>(i);
    previous_.test(i) ? frame.Hold(action) : frame.Press(action);
  }
  previous_ = held;
}

}  // namespace frontend
