// A call a template binds by name to a component that lives in the scene, not
// in the template (a player template's death calling the level's
// GameStateManager):
//
//   "onDeath": [{"component": "GameStateManager", "method": "LevelFailed", "int": 3}]
//
// Loading checks that the type exists and declares the operation with that
// kind of argument ("int", "float", "string" or none). Invoking calls it on
// the first active, enabled component of that type in the loaded scenes, and
// logs when there is none.
#pragma once

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"

namespace kit {

struct SceneCall {
  std::string component, method;
  engine::MethodArg argument;

  // False (with a log line) when no such component is active.
  bool Invoke() const;
};

}  // namespace kit

template <>
struct engine::FieldCodec<kit::SceneCall> {
  static void Read(kit::SceneCall& out, const nlohmann::json& v, LoadContext& ctx);
};
