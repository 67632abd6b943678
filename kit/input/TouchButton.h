// An on-screen button that holds an action while the finger is on it (the
// touch fire, jump, crouch... buttons). The HUD's pointer events call
// PointerDown and PointerUp; a tap shorter than a frame still counts as a press.
#pragma once

#include <optional>
#include <string>

#include "kit/input/InputAction.h"
#include "kit/input/OnScreenControl.h"

namespace kit {

class TouchButton : public OnScreenControl {
  ENGINE_TYPE(TouchButton, OnScreenControl)
 public:
  std::string action = "Fire";

  void PointerDown();
  void PointerUp();
  bool held() const { return held_; }

  void Contribute(InputFrame& frame) override;

  static void Describe(engine::TypeBuilder<TouchButton>& t) {
    t.Field("action", &TouchButton::action)
        .Method("PointerDown", &TouchButton::PointerDown)
        .Method("PointerUp", &TouchButton::PointerUp);
  }

 protected:
  void Awake() override;
  void Reset() override;

 private:
  std::optional<InputAction> bound_;
  bool held_ = false;
  bool tapped_ = false;
};

}  // namespace kit
