#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
  // Break parent links first so that no object outlives the pointers into it.
  for (auto& o : objects_) {
    o->parent_ = nullptr;
    o->children_.clear();
  }
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(this, name);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  return roots;
}

void Scene::MoveTree(GameObject* root, Scene& other) {
  root->ForEachInTree([&](GameObject& o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    if (it == objects_.end()) return;
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o.scene_ = &other;
  });
}

void Scene::Remove(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::DestroyAll() {
  for (GameObject* root : RootObjects()) root->DestroyNow();
}

}  // namespace engine
