// Template members of GameObject.
#pragma once

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
  auto c = std::make_shared<T>();
  T* raw = c.get();
  // A class without its own ENGINE_TYPE may override any hook its base does not.
  Attach(std::move(c), DeclaresEngineType<T>() ? raw->T::EngineHookMask() : kAllHooks);
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
  std::vector<T*> found;
  ForEachInTree([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (const auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  });
  return found;
}

template <typename T>
T* GameObject::GetComponentInParent() {
  for (GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType() {
  return dynamic_cast<T*>(FirstActiveComponent(T::StaticType()));
}

template <typename T>
void GameObject::FindObjectsOfType(std::vector<T*>& found) {
  found.clear();
  ForEachActiveComponent(T::StaticType(), [&found](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
  });
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> found;
  FindObjectsOfType(found);
  return found;
}

}  // namespace engine
