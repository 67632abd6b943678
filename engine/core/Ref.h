// Safe references to objects and components. A Ref reads as null once its
// target has been destroyed (at the end of the frame in which Destroy was
// called), so "if the controller still exists" is a plain null test and a Ref
// can never dangle. A raw pointer taken from a Ref is good for the current call
// only: never store it.
//
// A Ref keeps its target's address beside the weak link and reads it after
// asking whether the target still lives: locking the link (two atomic
// updates of the count) on every read was a large part of a frame with many
// soldiers, whose components read their neighbours through Refs. The game's
// objects live and die on one thread, so nothing can end the target between
// the question and the use.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Component;
class GameObject;

template <typename T>
class Ref {
  // Objects are owned as shared_ptr<GameObject>, every component as shared_ptr<Component>.
  using Stored = std::conditional_t<std::is_same_v<T, GameObject>, GameObject, Component>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }

  T* Get() const { return ptr_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

  void Reset(T* target = nullptr) {
    target_ = target;
    if (!target) {
      ptr_.reset();
      return;
    }
    ptr_ = std::weak_ptr<Stored>(static_cast<Stored*>(target)->weak_from_this());
  }

 private:
  std::weak_ptr<Stored> ptr_;
  T* target_ = nullptr;
};

}  // namespace engine
