// An on/off switch. onValueChanged passes the new state, and fires only when
// the state really changes; persistent calls taking the event's value receive
// it as the int 1 (on) or 0 (off). Default: on.
#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
  ENGINE_TYPE(Toggle, engine::Selectable)
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // For code restoring a saved state: no event.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // What the player's tap does: flips the state, unless the toggle does not accept input.
  void Click();

  static void Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("Click", &Toggle::Click);
  }

 private:
  bool isOn_ = true;
};

}  // namespace engine
