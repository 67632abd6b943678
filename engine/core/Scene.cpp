/*
 * Owns a scene's objects in one list, where each object remembers its own slot in sceneIndex_.
 * Adopt fills a slot and Take empties it, leaving a null entry counted in holes_. Walks over the
 * list therefore skip nulls until Compact closes the gaps and renumbers what is left.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
  // Break parent links first so that no object outlives the pointers into it.
  for (auto& o : objects_) {
    if (!o) continue;
    o->parent_ = nullptr;
    o->children_.clear();
    o->transform_.Invalidate();
  }
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(this, name);
  GameObject* raw = object.get();
  Adopt(std::move(object));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  raw->RefreshActive();
  return raw;
}

void Scene::Adopt(std::shared_ptr<GameObject> object) {
  object->sceneIndex_ = objects_.size();
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::Take(GameObject& object) {
  size_t index = object.sceneIndex_;
  // The slot must still hold this very object. One that was already taken, or that sits in another
  // scene, yields null and does not count as a second hole.
  if (index >= objects_.size() || objects_[index].get() != &object) return nullptr;
  ++holes_;
  return std::move(objects_[index]);
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  RootObjects(roots);
  return roots;
}

void Scene::RootObjects(std::vector<GameObject*>& roots) const {
  roots.clear();
  for (const auto& o : objects_)
    if (o && !o->parent()) roots.push_back(o.get());
}

void Scene::MoveTree(GameObject* root, Scene& other) {
  bool was = root->activeInHierarchy();
  root->ForEachInTree([&](GameObject& o) {
    if (auto taken = Take(o)) other.Adopt(std::move(taken));
  });
  root->RefreshActive();
  // Runs only when the new scene changed the root's state, so !was is the new value.
  if (root->activeInHierarchy() != was) root->PropagateActivation(!was);
}

void Scene::Remove(GameObject* object) { Take(*object).reset(); }

void Scene::DestroyAll() {
  closing_ = true;
  // Hooks may create objects meanwhile; those are born inactive here and go
  // in the next round, so every object leaves with its hooks or with none.
  for (size_t before = ObjectCount() + 1; ObjectCount() > 0 && ObjectCount() < before;) {
    before = ObjectCount();
    for (GameObject* root : RootObjects())
      if (root->scene() == this && !root->parent()) root->DestroyNow();
  }
  Compact();
}

void Scene::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    objects_[i]->sceneIndex_ = kept;
    // Entries only move down, which keeps creation order: in [A, null, B], B goes from slot 2 to
    // slot 1.
    if (i != kept) objects_[kept] = std::move(objects_[i]);
    ++kept;
  }
  objects_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
