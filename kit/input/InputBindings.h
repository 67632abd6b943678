// Which keys, mouse buttons and game controller controls drive which actions
// and axes: a data record a designer edits (content/data/InputBindings.json),
// so bindings are never code.
//
//   {"type": "InputBindings", "mouseLookScale": 0.1, "invertLookY": false, "bindings": [
//     {"key": "Mouse0", "action": "Fire"},
//     {"key": "W", "axis": "Vertical", "value": 1}],
//    "gamepad": [
//     {"control": "RightTrigger", "action": "Fire"},
//     {"control": "LeftY", "axis": "Vertical", "value": 1}]}
//
// A key or control may appear in several bindings. A control bound to an axis
// adds its position (buttons 0 or 1, triggers 0..1, sticks -1..1) times
// `value`; bound to an action, it holds the action while that product is over
// PadBinding::kHeldAbove. Unknown key, control, action or axis names, an axis
// value beyond -1..1 and a mouseLookScale outside its range are refused at
// load with the binding's position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

struct PadBinding {
  static constexpr float kHeldAbove = 0.35f;  // a trigger fires at about half its pull

  GamepadControl control = GamepadControl::A;
  std::optional<InputAction> action;  // exactly one of action and axis is set
  std::optional<InputAxis> axis;
  float value = 1;  // the control's position is scaled by it (-1 turns a stick round)
};

class InputBindings : public engine::DataAsset {
  ENGINE_TYPE(InputBindings, engine::DataAsset)
 public:
  std::vector<KeyBinding> bindings;
  std::vector<PadBinding> gamepad;
  float mouseLookScale = 0.1f;  // look units per pixel of mouse travel
  // A scale outside these turns the view backwards, not at all or a whole
  // turn per pixel.
  static constexpr float kMinMouseLookScale = 0.001f;
  static constexpr float kMaxMouseLookScale = 10.0f;
  // An axis binding's value: how far the key tilts the axis, full tilt either way at most.
  static constexpr float kMaxAxisValue = 1.0f;
  bool invertLookY = false;  // the mouse pushed away looks down, as some players fly

  // Whether the desktop front end names a key or mouse button so ("W", "Alpha1", "Mouse0").
  static bool IsKeyName(std::string_view name);

  static void Describe(engine::TypeBuilder<InputBindings>& t) {
    t.Field("bindings", &InputBindings::bindings)
        .Field("mouseLookScale", &InputBindings::mouseLookScale, kMinMouseLookScale, kMaxMouseLookScale)
        .Field("invertLookY", &InputBindings::invertLookY)
        .Field("gamepad", &InputBindings::gamepad);
  }
};

}  // namespace kit

template <>
struct engine::FieldCodec<kit::KeyBinding> {
  static void Read(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx);
};

template <>
struct engine::FieldCodec<kit::PadBinding> {
  static void Read(kit::PadBinding& out, const nlohmann::json& v, LoadContext& ctx);
};
