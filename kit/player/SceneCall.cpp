/*
 * Turns a type name and an operation name from a template into a call on a live component. Reading
 * fills in the call, then checks it against the type registry, so a wrong name or argument kind is
 * reported at load time. Invoke looks up type and component afresh each time, so the call holds no
 * pointer that a scene change could leave dangling.
 */
#include "kit/player/SceneCall.h"

#include "engine/core/Component.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace kit {

namespace {
// Takes the first match in scene, object and component order; IsA lets a component of a derived
// type answer as well.
engine::Component* FirstActive(const engine::TypeInfo& type) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  for (engine::Scene* scene : engine->LoadedScenes())
    for (const auto& object : scene->objects()) {
      if (!object) continue;  // destroyed this frame
      for (const auto& c : object->components())
        if (c->Type().IsA(type) && c->isActiveAndEnabled()) return c.get();
    }
  return nullptr;
}

// Works only while ArgKind's values follow the order of MethodArg's alternatives, since the index
// is cast straight across.
engine::ArgKind KindOf(const engine::MethodArg& arg) { return static_cast<engine::ArgKind>(arg.index()); }

// Reads the one optional argument; false after an error.
bool ReadArgument(kit::SceneCall& out, const nlohmann::json& v, engine::LoadContext& ctx) {
  int given = 0;
  for (const auto& item : v.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    if (key == "component" || key == "method") continue;
    ++given;
    // A whole number also passes as a float, so "float": 3 gives 3.0, but "int": 3.0 is refused as
    // a bad argument.
    if (key == "int" && value.is_number_integer()) {
      int n = 0;
      engine::FieldCodec<int>::Read(n, value, ctx);
      out.argument = n;
    } else if (key == "float" && value.is_number()) {
      out.argument = value.get<float>();
    } else if (key == "string" && value.is_string()) {
      out.argument = value.get<std::string>();
    } else {
      ctx.Error("call " + out.component + "." + out.method + ": bad argument '" + key + "'");
      return false;
    }
  }
  if (given > 1) ctx.Error("call " + out.component + "." + out.method + ": gives more than one argument");
  return given <= 1;
}
}  // namespace

bool SceneCall::Invoke() const {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(component);
  engine::Component* target = type ? FirstActive(*type) : nullptr;
  if (!target) {
    engine::Log::Warning("no active " + component + " for the call " + component + "." + method);
    return false;
  }
  return target->Call(method, argument);
}

}  // namespace kit

namespace engine {

void FieldCodec<kit::SceneCall>::Read(kit::SceneCall& out, const nlohmann::json& v, LoadContext& ctx) {
  out = {};
  if (!v.is_object() || !v.contains("component") || !v["component"].is_string() || !v.contains("method") ||
      !v["method"].is_string()) {
    ctx.Error("expected a call {\"component\": TYPE, \"method\": OPERATION}");
    return;
  }
  out.component = v["component"].get<std::string>();
  out.method = v["method"].get<std::string>();
  // A bad argument has been reported already, so checking its kind would only add a second error.
  if (!kit::ReadArgument(out, v, ctx)) return;
  const TypeInfo* type = TypeRegistry::Global().Find(out.component);
  const MethodInfo* method = type ? type->FindMethod(out.method) : nullptr;
  // The tests go from type to method to argument kind, so method->arg is read only once method is
  // known not to be null.
  if (!type || !type->IsA(Component::StaticType()))
    ctx.Error("call " + out.component + "." + out.method + ": no component type '" + out.component + "'");
  else if (!method)
    ctx.Error("call " + out.component + "." + out.method + ": " + out.component +
              " declares no such operation");
  else if (method->arg != kit::KindOf(out.argument))
    ctx.Error("call " + out.component + "." + out.method + ": the operation takes " +
              ArgKindName(method->arg));
}

}  // namespace engine
