#include "kit/input/InputBindings.h"

namespace engine {

namespace {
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
    if (v.contains("value")) FieldCodec<float>::Read(out.value, v["value"], ctx);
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
  for (const auto& item : v.items()) {
    const std::string& k = item.key();
    if (k != nameKey && k != "action" && k != "axis" && k != "value") {
      ctx.Error("binding of '" + *name + "': unknown key '" + k + "'");
      return nullptr;
    }
  }
  return name;
}
}  // namespace

void FieldCodec<kit::KeyBinding>::Read(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* key = ReadSource("key", v, ctx);
  if (!key) return;
  out.key = *key;
  ReadTarget(out, out.key, v, ctx);
}

void FieldCodec<kit::PadBinding>::Read(kit::PadBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* name = ReadSource("control", v, ctx);
  if (!name) return;
  const std::optional<kit::GamepadControl> control = kit::GamepadControlFromName(*name);
  if (!control) {
    std::string known;
    for (std::size_t i = 0; i < kit::kGamepadControlCount; ++i)
      known += (i ? ", " : "") + std::string(kit::Name(static_cast<kit::GamepadControl>(i)));
    ctx.Error("unknown gamepad control '" + *name + "' (the controls are " + known + ")");
    return;
  }
  out.control = *control;
  ReadTarget(out, *name, v, ctx);
}

}  // namespace engine
