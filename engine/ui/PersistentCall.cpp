/*
 * Turns one JSON entry into a checked call and later runs it. Read takes the names, then the
 * argument, then compares both with the type registry; only when all of that passes does
 * DeferTargets keep the type and hand the object paths to the load context. The first fault is
 * reported and ends the reading. Invoke works out the component and the argument afresh on each
 * run, because either object may have gone since loading.
 */
#include "engine/ui/PersistentCall.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::array<const char*, 3> kNameKeys = {"target", "component", "method"};
constexpr std::array<const char*, 5> kArgumentKeys = {"int", "float", "string", "object", "dynamic"};

bool IsKnownKey(const std::string& key) {
  auto is = [&key](const char* k) { return key == k; };
  return std::ranges::any_of(kNameKeys, is) || std::ranges::any_of(kArgumentKeys, is);
}

// Accepts only JSON integers that fit an int: 3000000000 is refused, and so is 2.0, which JSON
// parsing stores as a float. Unsigned values are tested first because is_number_integer is true
// for them as well, and a huge one would not survive the conversion to int64.
std::optional<int> AsInt(const nlohmann::json& v) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (n <= kMax) return static_cast<int>(n);
  } else if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
      return static_cast<int>(n);
  }
  return std::nullopt;
}

// A missing key, a value that is not a string and an empty string all give the same error, and
// `out` keeps its value.
bool ReadName(const nlohmann::json& entry, const char* key, std::string& out, LoadContext& ctx) {
  if (!entry.contains(key) || !entry[key].is_string() || entry[key].get_ref<const std::string&>().empty()) {
    ctx.Error(std::string("a call needs a \"") + key + "\" string");
    return false;
  }
  out = entry[key].get<std::string>();
  return true;
}
}  // namespace

std::string PersistentCall::Label() const {
  return componentName_ + "." + method_ +
         (targetPath_.empty() ? " in the scene" : " on '" + targetPath_ + "'");
}

void PersistentCall::Fail(LoadContext& ctx, const std::string& why) const {
  ctx.Error("call " + Label() + ": " + why);
}

// Starts from a blank call, so nothing from an earlier read survives. The names come first because
// every later message is built by Label() from them.
void PersistentCall::Read(const nlohmann::json& entry, LoadContext& ctx, ArgKind eventValue) {
  *this = PersistentCall{};
  if (!entry.is_object()) {
    ctx.Error("expected a call {\"target\": ..., \"component\": ..., \"method\": ...} (target optional)");
    return;
  }
  // Presence decides, not content: an empty "target" is an error and does not turn the call into
  // one for the scene.
  const bool targeted = entry.contains("target");
  if ((targeted && !ReadName(entry, "target", targetPath_, ctx)) ||
      !ReadName(entry, "component", componentName_, ctx) || !ReadName(entry, "method", method_, ctx))
    return;
  // A misspelt key would otherwise pass unnoticed, and "flaot": 2 would read as a call without an
  // argument.
  for (const auto& item : entry.items()) {
    if (IsKnownKey(item.key())) continue;
    Fail(ctx, "unknown key '" + item.key() + "'");
    return;
  }
  std::optional<ArgKind> given = ReadArgument(entry, ctx, eventValue);
  if (!given) return;
  // type_ is set only past this check, so a call without a target that failed to load finds no
  // component when invoked and just logs.
  if (const TypeInfo* type = CheckedType(*given, ctx)) DeferTargets(*type, *given, ctx);
}

// Returns the kind of argument the call gives, None for a call without one, and nullopt once an
// error has been reported. The caller must keep the last two apart.
std::optional<ArgKind> PersistentCall::ReadArgument(const nlohmann::json& entry, LoadContext& ctx,
                                                    ArgKind eventValue) {
  const char* key = nullptr;
  for (const char* k : kArgumentKeys) {
    if (!entry.contains(k)) continue;
    // Keys are counted whatever their values, so "int": 2 beside "dynamic": false is refused too.
    if (key) {
      Fail(ctx, "gives more than one argument");
      return std::nullopt;
    }
    key = k;
  }
  if (!key) return ArgKind::None;
  const nlohmann::json& value = entry[key];
  if (std::string(key) != "dynamic") return ReadFixed(key, value, ctx);
  if (!value.is_boolean()) {
    Fail(ctx, "\"dynamic\" must be true or false");
    return std::nullopt;
  }
  if (!value.get<bool>()) return ArgKind::None;
  if (eventValue == ArgKind::None) {
    Fail(ctx, "this event has no value to pass");
    return std::nullopt;
  }
  dynamic_ = true;
  // A dynamic call takes on the event's kind, so CheckedType can compare it with the operation
  // just like a fixed argument.
  return eventValue;
}

// Stores a fixed argument and returns its kind. Branches that find a wrong JSON type report it and
// fall through to the nullopt at the end.
std::optional<ArgKind> PersistentCall::ReadFixed(const std::string& key, const nlohmann::json& value,
                                                 LoadContext& ctx) {
  if (key == "int") {
    if (auto n = AsInt(value)) {
      fixed_ = *n;
      return ArgKind::Int;
    }
    Fail(ctx, "\"int\" must be a whole number in the 32-bit range");
  } else if (key == "float") {
    if (value.is_number()) {
      fixed_ = value.get<float>();
      return ArgKind::Float;
    }
    Fail(ctx, "\"float\" must be a number");
  } else if (!value.is_string()) {
    Fail(ctx, "\"" + key + "\" must be a string");
  } else if (key == "string") {
    fixed_ = value.get<std::string>();
    return ArgKind::String;
  } else {
    // Only the path is known now. The flag tells Argument() to look at objectArg_, which
    // DeferTargets arranges to fill.
    objectPath_ = value.get<std::string>();
    passesObject_ = true;
    return ArgKind::Object;
  }
  return std::nullopt;
}

const TypeInfo* PersistentCall::CheckedType(ArgKind given, LoadContext& ctx) const {
  const TypeInfo* type = TypeRegistry::Global().Find(componentName_);
  if (!type || !type->IsA(Component::StaticType())) {
    Fail(ctx, "no component type '" + componentName_ + "'");
    return nullptr;
  }
  const MethodInfo* m = type->FindMethod(method_);
  if (!m) {
    Fail(ctx, componentName_ + " declares no operation '" + method_ + "'");
    return nullptr;
  }
  // Kinds must match exactly, with no conversion: "int": 2 is refused for an operation that takes
  // a float, which needs "float": 2.
  if (m->arg != given) {
    Fail(ctx, "the operation takes " + ArgKindName(m->arg) + " but the call gives " + ArgKindName(given) +
                  (dynamic_ ? " (the event's value)" : ""));
    return nullptr;
  }
  return type;
}

// The callbacks run when the context resolves the paths; the one for the target returns an error
// text if the object lacks the component, and an empty string once it is bound.
void PersistentCall::DeferTargets(const TypeInfo& type, ArgKind given, LoadContext& ctx) {
  type_ = &type;
  // The codec fills calls in place (never moved afterwards), so `this` outlives the fixups.
  if (!targetPath_.empty())
    ctx.DeferReference(targetPath_, [this, type = &type](GameObject* target) -> std::string {
      Component* c = target->GetComponent(*type);
      if (!c) return "call " + Label() + ": object '" + target->name + "' has no " + type->name;
      target_.Reset(c);
      return {};
    });
  if (given != ArgKind::Object) return;
  ctx.DeferReference(objectPath_, [this](GameObject* object) -> std::string {
    objectArg_.Reset(object);
    return {};
  });
}

// The object is fetched at each run, not stored in fixed_, so that one destroyed later is passed
// as null. A call without an argument passes the untouched default of fixed_.
MethodArg PersistentCall::Argument(const MethodArg& eventValue) const {
  if (dynamic_) return eventValue;
  if (passesObject_) return objectArg_.Get();
  return fixed_;
}

// A lost target stays silent, while a scene lookup that finds nothing logs a warning. The lookup
// is repeated on each run, so the answer may change as objects are enabled or scenes load.
Component* PersistentCall::Target() const {
  if (!targetPath_.empty()) return target_.Get();
  Component* c = type_ ? GameObject::FindEnabledComponent(*type_) : nullptr;
  if (!c) Log::Warning("no active " + componentName_ + " for the call " + Label());
  return c;
}

void PersistentCall::Invoke(const MethodArg& eventValue) const {
  if (Component* c = Target()) c->Call(method_, Argument(eventValue));
}

}  // namespace engine
