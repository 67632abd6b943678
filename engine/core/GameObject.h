// An object of a scene: a name, a tag, a layer, an active flag, a place in the
// object tree, a transform and its components. Objects are owned by their
// scene; reach them through Ref<GameObject> beyond the current call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class TypeInfo;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  static constexpr const char* kUntagged = "Untagged";

  // Creates an empty active object at the root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");

  GameObject(Scene* scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = kUntagged;

  int layer() const { return layer_; }
  // Layers run from 0 to 31; other values are refused with a log line.
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by activation, re-parenting and scene moves.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroyPending_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  // Re-parents under `parent` (null for the scene root), keeping the world pose
  // unless `worldPositionStays` is false. Refuses cycles and cross-scene moves.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A descendant by relative path "Child/Grandchild", active or not.
  GameObject* FindChild(const std::string& path) const;
  // "Root/Child/This".
  std::string Path() const;

  template <typename T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <typename T>
  T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false);
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
  template <typename T>
  T* GetComponentInParent();
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that declares it.
  void SendMessage(const std::string& method);

  // Deferred to the end of the frame; children go with their parent.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void Destroy(GameObject* object, float delay);
  // Keeps the object's whole tree alive across scene loads. Called on a child,
  // it keeps the child's root and everything under that root: a child cannot
  // outlive its parent, and a kept object keeps its place in the tree.
  static void DontDestroyOnLoad(GameObject* object);

  // Searches the loaded scenes' active objects.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <typename T>
  static T* FindObjectOfType();
  template <typename T>
  static std::vector<T*> FindObjectsOfType();
  // The same into `found`, emptied first; its room stays, so a caller that
  // keeps the list and asks every frame allocates nothing once warm.
  template <typename T>
  static void FindObjectsOfType(std::vector<T*>& found);
  // The first enabled component of `type` (or a type derived from it) on an
  // active object of the loaded scenes; null for none.
  static Component* FindEnabledComponent(const TypeInfo& type);

 private:
  friend class Scene;
  friend class World;
  friend class ObjectBuilder;

  // `hooks` is the component's EngineHookMask() as its exact type declares it.
  void Attach(std::shared_ptr<Component> component, unsigned hooks);
  void SetDormant(bool dormant);
  // Recomputes activeInHierarchy here and, where it changed, below.
  void RefreshActive();
  void DetachFromParent();
  void PropagateActivation(bool active);
  void ActivateComponents();
  void DeactivateComponents();
  void DestroyNow();
  void DestroyComponentNow(Component* component);
  void ForEachInTree(const std::function<void(GameObject&)>& fn);
  // Calls `fn` on every component of `type` (or a type derived from it) on an active object.
  static void ForEachActiveComponent(const TypeInfo& type, const std::function<void(Component&)>& fn);
  // The first that ForEachActiveComponent would meet.
  static Component* FirstActiveComponent(const TypeInfo& type);

  Scene* scene_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool dormant_ = false;  // being built by the loader: no hooks yet
  bool destroyPending_ = false;
  bool activeInHierarchy_ = false;
  bool tearingDown_ = false;  // DestroyNow is running: children need not unlink one by one
  size_t sceneIndex_ = 0;     // place in its scene's object list
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
