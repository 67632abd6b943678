#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return e->ActiveScene().CreateObject(name);
}

GameObject::GameObject(Scene* scene, std::string name_)
    : name(std::move(name_)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("object '" + Path() + "': layer " + std::to_string(layer) +
               " refused, layers run from 0 to 31");
    return;
  }
  layer_ = layer;
  Transform::NoteChange();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->dormant_) return false;
  return scene_ && scene_->live();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (activeInHierarchy() != was) PropagateActivation(!was);
}

void GameObject::PropagateActivation(bool active) {
  // Walk the tree as it is now; hooks may change it, so re-check each object.
  std::vector<Ref<GameObject>> tree;
  ForEachInTree([&](GameObject& o) { tree.emplace_back(&o); });
  for (auto& ref : tree) {
    GameObject* o = ref.Get();
    if (!o || o->activeInHierarchy() != active) continue;
    if (active)
      o->ActivateComponents();
    else
      o->DeactivateComponents();
  }
}

void GameObject::ActivateComponents() {
  auto snapshot = components_;
  for (auto& c : snapshot) {
    if (c->destroyPending_ || !activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      ComponentHooks::Awake(*c);
    }
    if (c->enabled_ && !c->live_ && activeInHierarchy()) c->BecomeLive();
  }
}

void GameObject::DeactivateComponents() {
  auto snapshot = components_;
  for (auto& c : snapshot) {
    if (c->live_) c->StopBeingLive();
    c->StopAllRoutines();
  }
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("object '" + Path() + "' cannot become a child of its own descendant");
      return;
    }
  }
  if (parent && parent->scene_ != scene_) {
    Log::Error("object '" + Path() + "' cannot be parented into another scene");
    return;
  }
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool was = activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  Transform::NoteChange();
  if (worldPositionStays) transform_.SetPositionAndRotation(pos, rot);
  if (activeInHierarchy() != was) PropagateActivation(!was);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(component);
  if (activeInHierarchy()) {
    component->awoken_ = true;
    ComponentHooks::Awake(*component);
    if (component->enabled_ && activeInHierarchy() && !component->destroyPending_) component->BecomeLive();
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.createComponent) {
    Log::Error("'" + type.name + "' cannot be added as a component");
    return nullptr;
  }
  auto c = type.createComponent();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(const std::string& method) {
  auto snapshot = components_;
  for (auto& c : snapshot)
    if (c->Type().FindMethod(method)) c->Call(method);
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  auto kids = children_;
  for (GameObject* c : kids) c->ForEachInTree(fn);
}

void GameObject::Destroy(GameObject* object) {
  Engine* e = Engine::Current();
  if (!object || object->destroyPending_ || !e) return;
  object->destroyPending_ = true;
  e->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  Engine* e = Engine::Current();
  if (!component || component->destroyPending_ || !e) return;
  component->destroyPending_ = true;
  e->QueueDestroy(component);
}

void GameObject::Destroy(GameObject* object, float delay) {
  Engine* e = Engine::Current();
  if (object && e) e->QueueDestroy(object, delay);
}

void GameObject::DestroyNow() {
  // Children first, like the usual engine, so that a parent's OnDestroy still
  // finds its own state intact but not its children.
  auto kids = children_;
  for (GameObject* c : kids) c->DestroyNow();
  auto self = shared_from_this();  // keep alive until we are done here
  bool wasActive = activeInHierarchy();
  auto snapshot = components_;
  for (auto& c : snapshot) {
    if (wasActive && c->live_) c->StopBeingLive();
    c->StopAllRoutines();
    if (c->awoken_) ComponentHooks::OnDestroy(*c);
  }
  components_.clear();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
  Scene* scene = scene_;
  scene_ = nullptr;
  if (scene) scene->Remove(this);
}

void GameObject::DestroyComponentNow(Component* component) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  auto keep = *it;
  if (keep->live_) keep->StopBeingLive();
  keep->StopAllRoutines();
  if (keep->awoken_) ComponentHooks::OnDestroy(*keep);
  components_.erase(std::find(components_.begin(), components_.end(), keep));
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  Engine* e = Engine::Current();
  if (!object || !e) return;
  GameObject* r = object->root();
  if (r->scene_ && r->scene_ != &e->KeepAliveScene()) r->scene_->MoveTree(r, e->KeepAliveScene());
}

namespace {
template <typename Fn>
void ForEachActiveObject(Fn fn) {
  Engine* e = Engine::Current();
  if (!e) return;
  for (Scene* s : e->LoadedScenes())
    for (const auto& o : s->objects())
      if (o->activeInHierarchy() && !fn(*o)) return;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.name == name) found = &o;
    return !found;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.tag == tag) found = &o;
    return !found;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> found;
  ForEachActiveObject([&](GameObject& o) {
    if (o.tag == tag) found.push_back(&o);
    return true;
  });
  return found;
}

std::vector<Component*> GameObject::AllActiveComponents(const TypeInfo& type) {
  std::vector<Component*> found;
  ForEachActiveObject([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (c->Type().IsA(type)) found.push_back(c.get());
    return true;
  });
  return found;
}

}  // namespace engine
