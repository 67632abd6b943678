/*
 * Collects key changes and mouse travel as they are reported and turns them into actions and axes
 * when the mapper calls Contribute. keys_ runs parallel to the bindings by index, so a key bound
 * twice keeps a state for each binding.
 */
#include "kit/input/KeyboardMouseInput.h"

#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"

namespace kit {

void KeyboardMouseInput::OnEnable() {
  mapper_.Reset(gameObject()->GetComponentInParent<InputMapper>());
  if (mapper_) mapper_->AddSource(*this);
}

void KeyboardMouseInput::OnDisable() {
  if (mapper_) mapper_->RemoveSource(*this);
  ReleaseAllKeys();
}

void KeyboardMouseInput::SetKey(const std::string& key, bool down) {
  if (!bindings) return;
  keys_.resize(bindings->bindings.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (bindings->bindings[i].key != key) continue;
    // Only a change from up to down is a tap, so repeated down reports for a held key add no
    // presses.
    keys_[i].tapped |= down && !keys_[i].down;
    keys_[i].down = down;
  }
}

void KeyboardMouseInput::MoveMouse(float dx, float dy) {
  mouseX_ += dx;
  mouseY_ += dy;
}

void KeyboardMouseInput::ReleaseAllKeys() {
  keys_.assign(keys_.size(), KeyState{});
  mouseX_ = mouseY_ = 0;
}

void KeyboardMouseInput::Contribute(InputFrame& frame) {
  if (!bindings) return;
  for (std::size_t i = 0; i < keys_.size() && i < bindings->bindings.size(); ++i) {
    const KeyBinding& binding = bindings->bindings[i];
    KeyState& key = keys_[i];
    if (binding.action && key.tapped) frame.Press(*binding.action);
    if (binding.action && key.down) frame.Hold(*binding.action);
    if (binding.axis && key.down) frame.AddAxis(*binding.axis, binding.value);
    // A tap is handed over once, while down lasts until a release is reported or all keys are let
    // go.
    key.tapped = false;
  }
  frame.AddAxis(InputAxis::LookX, mouseX_ * bindings->mouseLookScale);
  frame.AddAxis(InputAxis::LookY, (bindings->invertLookY ? -mouseY_ : mouseY_) * bindings->mouseLookScale);
  mouseX_ = mouseY_ = 0;
}

}  // namespace kit
