// Which keys and mouse buttons drive which actions and axes: a data record a
// designer edits (content/data/InputBindings.json), so bindings are never code.
//
//   {"type": "InputBindings", "mouseLookScale": 0.1, "invertLookY": false, "bindings": [
//     {"key": "Mouse0", "action": "Fire"},
//     {"key": "W", "axis": "Vertical", "value": 1}]}
//
// A key may appear in several bindings. Unknown action or axis names are
// refused at load with the binding's position.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeBuilder.h"
#include "kit/input/InputAction.h"

namespace kit {

struct KeyBinding {
  std::string key;
  std::optional<InputAction> action;  // exactly one of action and axis is set
  std::optional<InputAxis> axis;
  float value = 1;  // added to the axis while the key is down
};

class InputBindings : public engine::DataAsset {
  ENGINE_TYPE(InputBindings, engine::DataAsset)
 public:
  std::vector<KeyBinding> bindings;
  float mouseLookScale = 0.1f;  // look units per pixel of mouse travel
  bool invertLookY = false;     // the mouse pushed away looks down, as some players fly

  static void Describe(engine::TypeBuilder<InputBindings>& t) {
    t.Field("bindings", &InputBindings::bindings).Field("mouseLookScale", &InputBindings::mouseLookScale)
        .Field("invertLookY", &InputBindings::invertLookY);
  }
};

}  // namespace kit

template <>
struct engine::FieldCodec<kit::KeyBinding> {
  static void Read(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx);
};
