/*
 * Finds the scene's input mapper on first use and keeps it until the control is disabled,
 * searching again if the reference has become empty.
 */
#include "kit/input/OnScreenControl.h"

#include "kit/input/InputMapper.h"

namespace kit {

bool OnScreenControl::Engage() {
  if (!AcceptsInput()) return false;
  if (!mapper_) {
    mapper_.Reset(engine::GameObject::FindObjectOfType<InputMapper>());
    if (mapper_) mapper_->AddSource(*this);
  }
  return static_cast<bool>(mapper_);
}

void OnScreenControl::OnDisable() {
  if (mapper_) mapper_->RemoveSource(*this);
  mapper_.Reset();
  Reset();
}

}  // namespace kit
