// The base of the widgets a player operates. They take the player's input
// (the Click/Type/Drag helpers) only while interactable and active and
// enabled; code may still set their state at any time. Interactable by default.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class Selectable : public Component {
  ENGINE_TYPE(Selectable, engine::Component)
 public:
  bool interactable = true;

  bool AcceptsInput() const { return interactable && isActiveAndEnabled(); }

  static void Describe(TypeBuilder<Selectable>& t) { t.Field("interactable", &Selectable::interactable); }
};

}  // namespace engine
