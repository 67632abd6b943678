// One action's row on the controls screen: its name, and a button showing the
// key bound to it, which starts the wait for a new key (KeyBindingSettings,
// on an object above the row).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "kit/input/InputAction.h"
#include "kit/input/KeyRebinding.h"

class KeyBindingRow : public engine::Component {
  ENGINE_TYPE(KeyBindingRow, engine::Component)
 public:
  kit::InputAction action = kit::InputAction::Fire;
  engine::Ref<engine::Text> keyText;  // the key's label, on the row's button

  // The button's operation: waits for the key to bind to `action`.
  void Listen();
  void Show(const std::string& label) {
    if (keyText) keyText->SetText(label);
  }

  static void Describe(engine::TypeBuilder<KeyBindingRow>& t) {
    t.Field("action", &KeyBindingRow::action)
        .Field("keyText", &KeyBindingRow::keyText)
        .Method("Listen", &KeyBindingRow::Listen);
  }
};
