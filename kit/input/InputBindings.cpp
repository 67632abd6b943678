/*
 * Reads the key and gamepad rows of the bindings record from JSON. Both Read methods take the same
 * path: ReadSource checks the row's shape and returns its name, that name is checked against the
 * known keys or controls, and ReadTarget fills in the action or axis. Problems are reported
 * through the LoadContext, and a row that fails may be left partly filled.
 */
#include "kit/input/InputBindings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

namespace {
// Null for a missing key as well as for one that is not a string. The pointer leads into `v`, so
// it is good only as long as that value lives.
const std::string* StringAt(const nlohmann::json& v, const char* key) {
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The action or axis of a key's or a control's binding, named `source` in errors.
template <typename Binding>
void ReadTarget(Binding& out, const std::string& source, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* action = StringAt(v, "action");
  const std::string* axis = StringAt(v, "axis");
  if (action && !axis) {
    out.action = kit::ActionFromName(*action);
    if (!out.action) ctx.Error("binding of '" + source + "': unknown action '" + *action + "'");
    return;
  }
  if (axis && !action) {
    out.axis = kit::AxisFromName(*axis);
    if (!out.axis) ctx.Error("binding of '" + source + "': unknown axis '" + *axis + "'");
    // Without a "value" the binding keeps what it holds, which is 1 for a fresh one.
    if (v.contains("value")) FieldCodec<float>::Read(out.value, v["value"], ctx);
    if (std::abs(out.value) > kit::InputBindings::kMaxAxisValue)
      ctx.Error("binding of '" + source + "': the axis value must be from -1 to 1");
    return;
  }
  ctx.Error("binding of '" + source + "' needs either an \"action\" or an \"axis\"");
}

// The source's name under `nameKey`, or null (reported) when the binding has
// none or carries keys it does not know.
const std::string* ReadSource(const char* nameKey, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* name = v.is_object() ? StringAt(v, nameKey) : nullptr;
  if (!name || name->empty()) {
    ctx.Error(std::string("a binding is {\"") + nameKey + "\": NAME, \"action\": NAME} or {\"" + nameKey +
              "\": NAME, \"axis\": NAME, \"value\": N}");
    return nullptr;
  }
  // The name key must be the caller's own, so "key" in a gamepad row counts as unknown. A misspelt
  // key is reported here instead of being silently ignored.
  for (const auto& item : v.items()) {
    const std::string& k = item.key();
    if (k != nameKey && k != "action" && k != "axis" && k != "value") {
      ctx.Error("binding of '" + *name + "': unknown key '" + k + "'");
      return nullptr;
    }
  }
  return name;
}
// True for `prefix` followed by one to three characters that read as a number from `first` to
// `last`. With "F", 1 and 12, "F12" passes, while "F0" is out of range, "F01" has a leading zero
// and "F1x" leaves a character unread.
bool IsNumbered(std::string_view name, std::string_view prefix, int first, int last) {
  // The length checks must come first, since the leading-zero test below reads the character after
  // the prefix.
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 3)
    return false;
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, ec] = std::from_chars(name.data() + prefix.size(), end, number);
  const bool plain = name[prefix.size()] != '0' || name.size() == prefix.size() + 1;  // no "Alpha01"
  return ec == std::errc() && stop == end && plain && number >= first && number <= last;
}

}  // namespace

void FieldCodec<kit::KeyBinding>::Read(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* key = ReadSource("key", v, ctx);
  if (!key) return;
  // Unlike action and control names, key names must match in case: "space" is refused.
  if (!kit::InputBindings::IsKeyName(*key)) {
    ctx.Error("unknown key '" + *key +
              "' (keys are A to Z, Alpha0 to Alpha9, F1 to F12, Space, Escape, Return, Tab, Backspace, "
              "LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Up, Down, Left, Right, "
              "Mouse0, Mouse1..., MouseWheelUp, MouseWheelDown)");
    return;
  }
  out.key = *key;
  ReadTarget(out, out.key, v, ctx);
}

void FieldCodec<kit::PadBinding>::Read(kit::PadBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* name = ReadSource("control", v, ctx);
  if (!name) return;
  const std::optional<kit::GamepadControl> control = kit::GamepadControlFromName(*name);
  if (!control) {
    std::string known;
    // Built from the enum, so a control added before Count shows up in the message too.
    for (std::size_t i = 0; i < kit::kGamepadControlCount; ++i)
      known += (i ? ", " : "") + std::string(kit::Name(static_cast<kit::GamepadControl>(i)));
    ctx.Error("unknown gamepad control '" + *name + "' (the controls are " + known + ")");
    return;
  }
  out.control = *control;
  ReadTarget(out, *name, v, ctx);
}

}  // namespace engine

namespace kit {

// The names the desktop front end gives keys and mouse buttons (frontend/KeyNames.h):
// a key named otherwise could never be pressed, and is most likely a typo.
bool InputBindings::IsKeyName(std::string_view name) {
  static constexpr std::array<std::string_view, 17> kNamed = {
      "Space",      "Escape",      "Return",       "Tab",          "Backspace",     "LeftShift",
      "RightShift", "LeftControl", "RightControl", "LeftAlt",      "RightAlt",      "Up",
      "Down",       "Left",        "Right",        "MouseWheelUp", "MouseWheelDown"};
  // A name of one character is settled here: "F" is the letter key, while "a" and "1" are refused,
  // the digit being "Alpha1".
  if (name.size() == 1) return name[0] >= 'A' && name[0] <= 'Z';
  return std::find(kNamed.begin(), kNamed.end(), name) != kNamed.end() ||
         engine::IsNumbered(name, "Alpha", 0, 9) || engine::IsNumbered(name, "F", 1, 12) ||
         engine::IsNumbered(name, "Mouse", 0, 254);
}

}  // namespace kit
