/*
 * Collects key changes and mouse travel between samples and turns them into actions and axes when
 * Contribute is called. Key states are matched to bindings by index, so a change of record goes
 * through ApplyKeySettings, which clears them. Contribute uses up taps and travel, while held keys
 * stay down until released.
 */
#include "kit/input/KeyboardMouseInput.h"

#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"
#include "kit/input/KeyRebinding.h"

namespace kit {

void KeyboardMouseInput::OnEnable() {
  ApplyKeySettings();
  mapper_.Reset(gameObject()->GetComponentInParent<InputMapper>());
  if (mapper_) mapper_->AddSource(*this);
}

void KeyboardMouseInput::OnDisable() {
  if (mapper_) mapper_->RemoveSource(*this);
  ReleaseAllKeys();
}

void KeyboardMouseInput::ApplyKeySettings() {
  // Keeping the old record alive here stops its address from being reused, so the pointer
  // comparison in Active notices a replaced record.
  activeFrom_ = bindings;
  active_ = KeyRebinding::Apply(bindings);
  // A key held under its old binding would stay down for ever; mouse travel is kept.
  keys_.assign(keys_.size(), KeyState{});
}

// A record given after the component was enabled is taken at its first use.
const InputBindings* KeyboardMouseInput::Active() {
  if (bindings != activeFrom_) ApplyKeySettings();
  return active_.get();
}

void KeyboardMouseInput::SetKey(const std::string& key, bool down) {
  const InputBindings* active = Active();
  if (!active) return;
  keys_.resize(active->bindings.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (active->bindings[i].key != key) continue;
    // Set only on a change from up to down, so repeated down reports add no press; a key-up leaves
    // it for the next Contribute.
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
  const InputBindings* active = Active();
  if (!active) return;
  // keys_ is empty until the first SetKey, hence both bounds.
  for (std::size_t i = 0; i < keys_.size() && i < active->bindings.size(); ++i) {
    const KeyBinding& binding = active->bindings[i];
    KeyState& key = keys_[i];
    if (binding.action && key.tapped) frame.Press(*binding.action);
    if (binding.action && key.down) frame.Hold(*binding.action);
    if (binding.axis && key.down) frame.AddAxis(*binding.axis, binding.value);
    key.tapped = false;
  }
  frame.AddAxis(InputAxis::LookX, mouseX_ * active->mouseLookScale);
  frame.AddAxis(InputAxis::LookY, (active->invertLookY ? -mouseY_ : mouseY_) * active->mouseLookScale);
  mouseX_ = mouseY_ = 0;
}

}  // namespace kit
