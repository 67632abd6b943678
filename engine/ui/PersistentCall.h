// One call a designer attaches to an event in a content file:
//
//   {"target": "Canvas/Menu", "component": "MainMenu", "method": "Open", "int": 2}
//
// It names a target object of the same file (by path), a component type the
// target carries, an operation that type declares in its Describe(), and at
// most one argument: "int", "float", "string", "object" (an object path of the
// same file; the operation receives null once that object is gone), or
// "dynamic": true to pass the event's own value (a slider's float, an input
// field's string, a toggle's state as the int 0 or 1). The operation must take
// exactly that kind of argument, or none when the call gives none.
//
// Without "target" the call is for a component that lives in the scene rather
// than in the file (a player template's death calling the level's controller):
//
//   {"component": "GameStateManager", "method": "LevelFailed", "int": 3}
//
// runs the operation on the first enabled component of that type on an active
// object of the loaded scenes, found when the call runs, and logs when there
// is none.
//
// Loading checks all of this and reports each fault as one error naming the
// call. A call whose target component is gone is skipped without a word.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class PersistentCall {
 public:
  // Reads and checks one call. `eventValue` is the kind of value the owning
  // event passes to dynamic calls (None: the event has no value).
  void Read(const nlohmann::json& entry, LoadContext& ctx, ArgKind eventValue);
  // Runs the operation with the fixed argument, or with `eventValue` for a
  // dynamic call; does nothing once the target is gone.
  void Invoke(const MethodArg& eventValue) const;

  // What the call names, for tools that look for the widget bound to an
  // operation (the scenario runner's click-for).
  const std::string& componentName() const { return componentName_; }
  const std::string& method() const { return method_; }
  bool dynamic() const { return dynamic_; }
  // The fixed argument (null for an object that is gone); none for a dynamic call.
  MethodArg fixedArgument() const { return dynamic_ ? MethodArg{} : Argument({}); }

 private:
  // "MainMenu.Open on 'Canvas/Menu'", for messages.
  std::string Label() const;
  std::optional<ArgKind> ReadArgument(const nlohmann::json& entry, LoadContext& ctx, ArgKind eventValue);
  std::optional<ArgKind> ReadFixed(const std::string& key, const nlohmann::json& value, LoadContext& ctx);
  // The named component type, once it is known to declare the operation with this argument.
  const TypeInfo* CheckedType(ArgKind given, LoadContext& ctx) const;
  void DeferTargets(const TypeInfo& type, ArgKind given, LoadContext& ctx);
  void Fail(LoadContext& ctx, const std::string& why) const;
  MethodArg Argument(const MethodArg& eventValue) const;

  // The component the call runs on now: its target, or for a call without
  // one, the scene's component of the type; null (with a log line) for none.
  Component* Target() const;

  std::string targetPath_, componentName_, method_, objectPath_;
  const TypeInfo* type_ = nullptr;  // type descriptions live as long as the program
  bool dynamic_ = false;
  bool passesObject_ = false;
  MethodArg fixed_;
  Ref<Component> target_;
  Ref<GameObject> objectArg_;
};

template <>
struct FieldCodec<PersistentCall> {
  static void Read(PersistentCall& out, const nlohmann::json& v, LoadContext& ctx,
                   ArgKind eventValue = ArgKind::None) {
    out.Read(v, ctx, eventValue);
  }
};

}  // namespace engine
