// The keys a player chose for actions, kept in the profile as
// "KeyBinding" + the action's name ("KeyBindingFire" = "R"). A choice takes
// the place of the key of the action's first binding in the designer's
// record (content/data/InputBindings.json); the action's other keys, and the
// move keys, stay as designed. A stored key that is no key name is not used.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "kit/input/InputAction.h"
#include "kit/input/InputBindings.h"

namespace kit {

class KeyRebinding {
 public:
  static std::string ProfileKey(InputAction action);
  // The record with the stored choices in it; `designed` itself when none is stored.
  static std::shared_ptr<const InputBindings> Apply(const std::shared_ptr<const InputBindings>& designed);
  // The index of the action's first binding, the one a player rebinds; none when no key drives it.
  static std::optional<std::size_t> Primary(const InputBindings& bindings, InputAction action);
  // The first binding that `key` drives, if any.
  static std::optional<std::size_t> BindingOf(const InputBindings& bindings, const std::string& key);
};

}  // namespace kit

// An action field names the action as the bindings record does ("Fire").
template <>
struct engine::FieldCodec<kit::InputAction> {
  static void Read(kit::InputAction& out, const nlohmann::json& v, LoadContext& ctx);
};
