// A template: an object tree kept as data, copied into a scene on demand.
// References inside the template point into each new copy. A template may
// name itself in a field, but never place a copy of itself (directly or
// through other files), and a copy's components may not create another copy
// of the same template while it wakes.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class AssetDatabase;
class GameObject;
class LoadContext;
class Scene;

class Template {
 public:
  Template(std::string path, nlohmann::json spec);
  ~Template();

  // Templates whose copies create copies while they wake nest at most this deep.
  static constexpr int kMaxInstantiationDepth = 16;

  // Reads and checks a template file (one root object); null with errors in `ctx` when broken.
  static std::shared_ptr<const Template> LoadAsset(AssetDatabase& assets, const std::string& path,
                                                   LoadContext& ctx);

  const std::string& path() const { return path_; }
  const std::string& rootName() const;
  // The objects one copy holds, the copies of templates it places included.
  std::size_t objectCount() const { return objectCount_; }

  // Builds a dormant copy under `parent` on behalf of the file `ctx` reads;
  // errors go to `ctx`. Returns the copy's root.
  GameObject* Build(Scene& scene, GameObject* parent, LoadContext& ctx) const;

  // A live copy in the active scene at a world position and rotation (Awake and
  // OnEnable run before this returns). Null, with a log line, if it cannot be built.
  GameObject* Instantiate(Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
  // A live copy at the pose the template itself gives its root.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  GameObject* InstantiateWith(GameObject* parent, const Vec3* position, const Quat* rotation) const;

  std::string path_;
  // Held apart, so that the many headers naming templates need no JSON parser.
  std::unique_ptr<const nlohmann::json> spec_;
  std::size_t objectCount_ = 0;  // set once the template has been checked
};

}  // namespace engine
