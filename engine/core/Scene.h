// A loaded scene: the objects it owns, in creation order. The engine keeps one
// active scene and one keep-alive scene for objects that survive scene loads.
// Removing an object takes constant time: its entry is emptied at once and the
// list closes its gaps at the end of the frame, keeping the order.
#pragma once

#include <cstddef>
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
  // False once the scene is being unloaded: objects created in it from then
  // on never get hooks and go with it.
  bool TakesLiveObjects() const { return live_ && !closing_; }

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  std::vector<GameObject*> RootObjects() const;
  // The same into `roots`, emptied first, for a caller that keeps the list's room from frame to frame.
  void RootObjects(std::vector<GameObject*>& roots) const;
  // In creation order; an entry is null when its object was destroyed this frame.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  size_t ObjectCount() const { return objects_.size() - holes_; }

  // Moves `root` and its tree into `other`.
  void MoveTree(GameObject* root, Scene& other);
  // Releases the object (its Refs read null from now on).
  void Remove(GameObject* object);
  // Destroys every object now, with OnDisable/OnDestroy (scene unload).
  void DestroyAll();
  // Closes the gaps destroyed objects left (the engine calls it at the end of the frame).
  void Compact();

 private:
  void Adopt(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> Take(GameObject& object);

  std::string name_;
  int buildIndex_;
  bool live_;
  bool closing_ = false;
  std::vector<std::shared_ptr<GameObject>> objects_;
  size_t holes_ = 0;
};

}  // namespace engine
