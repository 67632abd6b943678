// The base of touch controls drawn on the HUD (fire button, move stick). A
// control joins the player's InputMapper when the player first touches it
// (the player is created after the HUD) and leaves when it is disabled.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "kit/input/InputSource.h"

namespace kit {

class InputMapper;

class OnScreenControl : public engine::Selectable, public InputSource {
  ENGINE_TYPE(OnScreenControl, engine::Selectable)
 public:
  static void Describe(engine::TypeBuilder<OnScreenControl>&) {}

 protected:
  // Joins the scene's player input, once per player; false if the control
  // takes no input now or there is no player.
  bool Engage();
  // Lets go: the control reports nothing until touched again.
  virtual void Reset() = 0;
  void OnDisable() override;

 private:
  engine::Ref<InputMapper> mapper_;
};

}  // namespace kit
