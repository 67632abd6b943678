// Builds object trees from content files (scenes and templates):
//
//   {"objects": [
//     {"name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Text", "text": "Hello"}],
//      "children": [ ... ]},
//     {"name": "Enemy 1", "template": "templates/Enemy.json", "position": [4, 0, 2]}
//   ]}
//
// A reference field holds a path from a root object of the same file
// ("Canvas/Dialog/Text"); a component reference names the object carrying it.
// Built objects stay dormant (no hooks) until Activate(), so every reference
// is resolved before the first Awake. Before anything is created the file is
// counted, template copies included, and refused when it would pass the
// limits of LoadContext or include itself.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"

namespace engine {

class GameObject;
class Scene;
class Template;

class ObjectBuilder {
 public:
  ObjectBuilder(Scene& scene, LoadContext& ctx) : scene_(scene), ctx_(ctx) {}

  // Builds the file's "objects" under `parent` (the scene root when null).
  void Build(const nlohmann::json& file, GameObject* parent = nullptr);
  // Resolves the references recorded while building.
  void Resolve();
  // Runs every component's check (TypeInfo::check) on the tree under `root`,
  // built whole and resolved, reporting to `ctx` at each component's object.
  static void Check(GameObject& root, LoadContext& ctx);
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Wakes the built trees in file order (Awake, OnEnable where active).
  void Activate();
  // Removes the built objects without running any hook.
  void Discard();

 private:
  // The objects `specs` would create under the parent at `depth` (roots: 0),
  // template copies included; stops early once past LoadContext::kMaxObjects.
  std::size_t CountObjects(const nlohmann::json& specs, int depth, const std::string& parentPath);
  // The template a {"template": PATH} object places, loaded; null with an error.
  std::shared_ptr<const Template> LoadTemplate(const nlohmann::json& spec, const std::string& parentPath);
  GameObject* BuildObject(const nlohmann::json& spec, GameObject* parent, bool isRoot);
  GameObject* BuildTemplateInstance(const nlohmann::json& spec, GameObject* parent, bool isRoot);
  void ApplyObjectFields(GameObject& o, const nlohmann::json& spec, bool allowStructure);
  void BuildComponent(GameObject& o, const nlohmann::json& spec);
  GameObject* FindByPath(const std::string& path) const;

  Scene& scene_;
  LoadContext& ctx_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
