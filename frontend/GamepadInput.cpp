#include "frontend/GamepadInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"

namespace frontend {

namespace {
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

void GamepadInput::OnDisable() {
  if (mapper_) mapper_->RemoveSource(*this);
  state_ = {};
  previous_.reset();
}

void GamepadInput::Contribute(kit::InputFrame& frame) {
  frame.AddAxis(kit::InputAxis::Horizontal, Shaped(state_.leftX));
  frame.AddAxis(kit::InputAxis::Vertical, Shaped(state_.leftY));
  const float dt = engine::Time::unscaledDeltaTime();
  frame.AddAxis(kit::InputAxis::LookX, Shaped(state_.rightX) * kLookRate * dt);
  frame.AddAxis(kit::InputAxis::LookY, Shaped(state_.rightY) * kLookRate * dt);
  for (size_t i = 0; i < state_.held.size(); ++i) {
    if (!state_.held.test(i)) continue;
    const auto action = static_cast<kit::InputAction>(i);
    previous_.test(i) ? frame.Hold(action) : frame.Press(action);
  }
  previous_ = state_.held;
}

}  // namespace frontend
