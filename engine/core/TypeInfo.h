// Run-time type descriptions: the fields a designer sets in content files and
// the operations buttons and scheduled calls may invoke by name. Each class
// declares both in a short Describe() next to its fields; the content loader,
// buttons and scheduled calls read them and nothing else repeats them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;
class LoadContext;
class Routine;

// The argument an operation receives when called by name.
using MethodArg = std::variant<std::monostate, int, float, std::string, GameObject*>;

enum class ArgKind { None, Int, Float, String, Object };

struct FieldInfo {
  std::string name;
  // Reads the field of `self` from `value`; problems are reported to the context.
  std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool isRoutine = false;  // calling it by name starts it as a routine of the same name
  std::function<void(void* self, const MethodArg& arg)> invoke;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::shared_ptr<Component>()> createComponent;  // empty for non-components
  std::function<std::shared_ptr<void>()> createData;            // for data assets
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Looks at a component once the whole file it came from is built and its
  // references resolved, and reports to the context what its fields together,
  // or with the objects around it, make unusable (a level its own rule can
  // never let the player win). Empty for none.
  std::function<void(const Component& self, LoadContext& ctx)> check;

  const FieldInfo* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
  bool IsA(const TypeInfo& other) const;
};

// Every type the content loader may create by name. Layers register theirs
// explicitly at start (RegisterEngineTypes, then the kit's and the game's).
class TypeRegistry {
 public:
  static TypeRegistry& Global();
  void Add(const TypeInfo& type);
  const TypeInfo* Find(const std::string& name) const;

  template <typename T>
  void Register() {
    Add(T::StaticType());
  }

 private:
  std::map<std::string, const TypeInfo*> types_;
};

std::string ArgKindName(ArgKind kind);

}  // namespace engine
