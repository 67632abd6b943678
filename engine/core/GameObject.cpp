/*
 * Builds and changes the tree of game objects, and turns those changes into component hooks. Each
 * object caches whether it is active in the hierarchy. An activation or parent change first
 * refreshes that cache down the tree, then runs hooks over the objects whose state agrees with the
 * change. Hooks can call back into this code, so the walks that run them use snapshots, weak
 * handles or re-read indexes, and flags are set before the hook they guard. Destruction has two
 * stages: Destroy marks and queues, and the DestroyNow functions later run the final hooks and
 * unlink.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name) {
  World* e = World::Current();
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
  transform_.NoteLayerChange();
}

// Updates cached flags only and runs no hooks; callers compare the flag before and after and call
// PropagateActivation themselves. A root takes its scene's answer where a child takes its parent's
// flag.
void GameObject::RefreshActive() {
  bool now = activeSelf_ && !dormant_ &&
             (parent_ ? parent_->activeInHierarchy_ : scene_ && scene_->TakesLiveObjects());
  // Descendants depend on this object only through this flag, so when it is unchanged the whole
  // subtree is already right.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* c : children_) c->RefreshActive();
}

// Unlike SetActive, this never propagates: the flags change down the tree but no Awake, OnEnable
// or OnDisable runs from here.
void GameObject::SetDormant(bool dormant) {
  dormant_ = dormant;
  RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  RefreshActive();
  // Under an inactive parent, activeSelf_ can go from true to false while activeInHierarchy_ stays
  // false, so no hook runs.
  if (activeInHierarchy_ != was) PropagateActivation(!was);
}

namespace {
void CollectTree(GameObject& object, std::vector<Ref<GameObject>>& tree) {
  tree.emplace_back(&object);
  for (GameObject* child : object.children()) CollectTree(*child, tree);
}

// Hooks may add or remove components: the walk goes over a snapshot.
template <typename Fn>
void ForEachInSnapshot(const std::vector<std::shared_ptr<Component>>& components, Fn&& fn) {
  // The snapshot holds shared pointers, so a component removed by a hook stays alive until the
  // walk ends.
  ScratchStack<std::shared_ptr<Component>>::Lease lease;
  std::vector<std::shared_ptr<Component>>& snapshot = lease.list();
  snapshot.assign(components.begin(), components.end());
  for (auto& c : snapshot) fn(c);
}
}  // namespace

// Pooled objects go on and off many times a frame: the walk and the component
// snapshots use reused lists rather than fresh ones.
void GameObject::PropagateActivation(bool active) {
  // Walk the tree as it is now; hooks may change it, so re-check each object.
  ScratchStack<Ref<GameObject>>::Lease lease;
  std::vector<Ref<GameObject>>& tree = lease.list();
  CollectTree(*this, tree);
  for (auto& ref : tree) {
    GameObject* o = ref.Get();
    // An earlier hook may have destroyed this object or switched it back; its components then get
    // nothing from this pass.
    if (!o || o->activeInHierarchy() != active) continue;
    if (active)
      o->ActivateComponents();
    else
      o->DeactivateComponents();
  }
}

void GameObject::ActivateComponents() {
  ForEachInSnapshot(components_, [this](const std::shared_ptr<Component>& c) {
    if (c->destroyPending_ || !activeInHierarchy()) return;
    if (!c->awoken_) {
      // Set before the call, so that an Awake which deactivates and reactivates its object is not
      // run a second time.
      c->awoken_ = true;
      ComponentHooks::Awake(*c);
    }
    // Awake may have disabled the component, deactivated the object, or already made the component
    // live through a nested activation, so all three are tested again.
    if (c->enabled_ && !c->live_ && activeInHierarchy()) c->BecomeLive();
  });
}

void GameObject::DeactivateComponents() {
  ForEachInSnapshot(components_, [](const std::shared_ptr<Component>& c) {
    if (c->live_) c->StopBeingLive();
    // Applies to components that are not live too, because disabling a component leaves its
    // routines running.
    c->StopAllRoutines();
  });
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent; meeting this object on the way would mean closing a loop, which
  // would make the recursive tree walks endless.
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
  // The world pose has to be read before detaching, since afterwards it would be worked out
  // against the new parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool was = activeInHierarchy_;
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  transform_.Invalidate();
  if (worldPositionStays) transform_.SetPositionAndRotation(pos, rot);
  RefreshActive();
  if (activeInHierarchy_ != was) PropagateActivation(!was);
}

// While the parent is in DestroyNow the entry stays in its list, so the index walk there skips no
// sibling; the parent_ test in that walk passes over children that have moved away.
void GameObject::DetachFromParent() {
  // A parent being torn down drops its whole child list at once.
  if (parent_ && !parent_->tearingDown_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = nullptr;
  transform_.Invalidate();
}

// Follows the first child of each name and does not back up to try a namesake. For "A/B", the
// first pass takes "A" and moves start to 2, the second takes "B" and finds no slash, so it ends
// there. Inactive children are found as well; a missing part gives null.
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

void GameObject::Attach(std::shared_ptr<Component> component, unsigned hooks) {
  component->owner_ = this;
  // Must be set before BecomeLive, because the frame lists choose which passes a component joins
  // from this mask.
  component->hooks_ = hooks;
  components_.push_back(component);
  // On an inactive object nothing runs yet; ActivateComponents wakes the component when the object
  // first becomes active.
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
  // The mask is virtual, so it is asked of the finished object, where the exact type's override
  // answers.
  unsigned hooks = raw->EngineHookMask();
  Attach(std::move(c), hooks);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

// Components whose type lacks the method are passed over silently, whereas Call would log a line
// for each.
void GameObject::SendMessage(const std::string& method) {
  auto snapshot = components_;
  for (auto& c : snapshot)
    if (c->Type().FindMethod(method)) c->Call(method);
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // Copied after fn has run on this object, so children fn adds here are visited. The copy holds
  // plain pointers and does not keep the children alive.
  auto kids = children_;
  for (GameObject* c : kids) c->ForEachInTree(fn);
}

void GameObject::Destroy(GameObject* object) {
  World* e = World::Current();
  if (!object || object->destroyPending_ || !e) return;
  object->destroyPending_ = true;
  e->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  World* e = World::Current();
  if (!component || component->destroyPending_ || !e) return;
  component->destroyPending_ = true;
  // The component drops out of the frame passes at once, but its OnDisable and OnDestroy wait for
  // DestroyComponentNow.
  component->LeaveFrameLists();
  e->QueueDestroy(component);
}

// The object is not marked pending here, so an immediate Destroy can still take it before the
// delay is over.
void GameObject::Destroy(GameObject* object, float delay) {
  World* e = World::Current();
  if (object && e) e->QueueDestroy(object, delay);
}

void GameObject::DestroyNow() {
  // Children first, like the usual engine, so that a parent's OnDestroy still
  // finds its own state intact but not its children. Children adopted by
  // hooks meanwhile go too (the list may grow while it is walked).
  auto self = shared_from_this();  // keep alive until we are done here
  tearingDown_ = true;
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* c = children_[i];
    // Skips a child that a hook has moved to another parent, and one already destroyed, whose
    // scene_ is null.
    if (c->parent_ == this && c->scene_) c->DestroyNow();
  }
  children_.clear();
  bool wasActive = activeInHierarchy_;
  // The size is read again each round, so a component added by one of these hooks is torn down
  // too. activeInHierarchy_ is still set here, which means such a component is also woken on
  // attach.
  for (size_t i = 0; i < components_.size(); ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (wasActive && c->live_) c->StopBeingLive();
    c->StopAllRoutines();
    if (c->awoken_) ComponentHooks::OnDestroy(*c);
  }
  components_.clear();
  activeInHierarchy_ = false;
  tearingDown_ = false;
  DetachFromParent();
  Scene* scene = scene_;
  // Cleared before the scene lets go of the object; a null scene_ is how a parent's teardown
  // recognises a child that is already gone.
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
  // Searched for again because the hooks above may have changed the list and invalidated the first
  // iterator.
  components_.erase(std::find(components_.begin(), components_.end(), keep));
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  World* e = World::Current();
  if (!object || !e) return;
  // The whole tree moves, not just the given object, because a parent and its children must share
  // one scene.
  GameObject* r = object->root();
  if (r->scene_ && r->scene_ != &e->KeepAliveScene()) r->scene_->MoveTree(r, e->KeepAliveScene());
}

namespace {
// Visits the keep-alive scene before the active one, so its objects win in the searches below.
// When fn returns false the walk ends for both scenes.
template <typename Fn>
void ForEachActiveObject(Fn fn) {
  World* e = World::Current();
  if (!e) return;
  for (Scene* s : e->LoadedScenes())
    for (const auto& o : s->objects())
      if (o && o->activeInHierarchy() && !fn(*o)) return;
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

// The inner break leaves only this object's components; returning false is what ends the walk over
// objects.
Component* GameObject::FindEnabledComponent(const TypeInfo& type) {
  Component* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (c->Type().IsA(type) && c->enabled()) {
        found = c.get();
        break;
      }
    return !found;
  });
  return found;
}

// Disabled components are included. The walk is over each object's own list rather than a
// snapshot, so fn must not add or remove components on the object being visited.
void GameObject::ForEachActiveComponent(const TypeInfo& type, const std::function<void(Component&)>& fn) {
  ForEachActiveObject([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (c->Type().IsA(type)) fn(*c);
    return true;
  });
}

// Unlike FindEnabledComponent, this accepts a disabled component as long as its object is active.
Component* GameObject::FirstActiveComponent(const TypeInfo& type) {
  Component* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (c->Type().IsA(type)) {
        found = c.get();
        break;
      }
    return !found;
  });
  return found;
}

}  // namespace engine
