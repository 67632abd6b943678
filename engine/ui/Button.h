// A push button: a tap runs onClick.
#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  ENGINE_TYPE(Button, engine::Selectable)
 public:
  UiEvent<> onClick;

  // What the player's tap does: fires onClick, unless the button does not accept input.
  void Click();

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Method("Click", &Button::Click);
  }
};

}  // namespace engine
