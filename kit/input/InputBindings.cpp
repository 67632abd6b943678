#include "kit/input/InputBindings.h"

namespace engine {

namespace {
const std::string* StringAt(const nlohmann::json& v, const char* key) {
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

void ReadTarget(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* action = StringAt(v, "action");
  const std::string* axis = StringAt(v, "axis");
  if (action && !axis) {
    out.action = kit::ActionFromName(*action);
    if (!out.action) ctx.Error("binding of '" + out.key + "': unknown action '" + *action + "'");
    return;
  }
  if (axis && !action) {
    out.axis = kit::AxisFromName(*axis);
    if (!out.axis) ctx.Error("binding of '" + out.key + "': unknown axis '" + *axis + "'");
    if (v.contains("value")) FieldCodec<float>::Read(out.value, v["value"], ctx);
    return;
  }
  ctx.Error("binding of '" + out.key + "' needs either an \"action\" or an \"axis\"");
}
}  // namespace

void FieldCodec<kit::KeyBinding>::Read(kit::KeyBinding& out, const nlohmann::json& v, LoadContext& ctx) {
  const std::string* key = v.is_object() ? StringAt(v, "key") : nullptr;
  if (!key || key->empty()) {
    ctx.Error(
        "a binding is {\"key\": NAME, \"action\": NAME} or {\"key\": NAME, \"axis\": NAME, \"value\": N}");
    return;
  }
  out.key = *key;
  for (const auto& item : v.items()) {
    const std::string& k = item.key();
    if (k != "key" && k != "action" && k != "axis" && k != "value") {
      ctx.Error("binding of '" + out.key + "': unknown key '" + k + "'");
      return;
    }
  }
  ReadTarget(out, v, ctx);
}

}  // namespace engine
