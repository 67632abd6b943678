// A loaded scene: the objects it owns, in creation order. The engine keeps one
// active scene and one keep-alive scene for objects that survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool live = true)
      : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // A scene that is not live is a scratch area: its objects never get hooks.
  bool live() const { return live_; }

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Moves `root` and its tree into `other`.
  void MoveTree(GameObject* root, Scene& other);
  // Releases the object (its Refs read null from now on).
  void Remove(GameObject* object);
  // Destroys every object now, with OnDisable/OnDestroy (scene unload).
  void DestroyAll();

 private:
  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<std::shared_ptr<GameObject>> objects_;
};

}  // namespace engine
