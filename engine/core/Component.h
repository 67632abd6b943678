// The base of every behaviour attached to a GameObject.
//
// Hook order, as the engine guarantees it:
//   Awake      once, when the object is first active in the hierarchy (even if
//              the component itself is disabled);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first Update;
//   FixedUpdate, Update, LateUpdate, OnGUI   while enabled on an active object;
//   OnDisable  each time it stops being enabled or its object is deactivated;
//   OnDestroy  once, when destroyed (only if Awake ran).
// Deactivating the object also stops the component's routines; disabling the
// component alone does not. Destruction takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/HookMask.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Collider;
class FrameLists;
class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;

  // The hooks this type overrides (see HookMask.h); ENGINE_TYPE declares it.
  virtual unsigned EngineHookMask() const { return kAllHooks; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <typename T>
  T* GetComponent() const;

  // Routines. Starting runs the routine's first step at once. Names need not be
  // unique: stopping by name stops every routine of this component so named.
  void StartRoutine(const std::string& name, Routine routine);
  void StartRoutine(Routine routine) { StartRoutine(std::string(), std::move(routine)); }
  // Starts the operation `name` that this type declares as a routine; false if none.
  bool StartRoutine(const std::string& name);
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

  // Calls the declared operation `method` (no argument) after `delay` seconds of game time.
  void Invoke(const std::string& method, float delay);
  // Calls a declared operation now; false (and a log line) when there is no such operation.
  bool Call(const std::string& method, const MethodArg& arg = {});

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentHooks;
  friend class ObjectBuilder;
  friend class FrameLists;
  friend class HookList;
  friend class RoutineRunner;

  void BecomeLive();
  void StopBeingLive();
  // Takes the component out of the frame loop's lists until it is live again.
  void LeaveFrameLists();

  GameObject* owner_ = nullptr;
  FrameLists* lists_ = nullptr;                   // the lists this component is in, if any
  unsigned hooks_ = kAllHooks;                    // EngineHookMask() of its exact type, set when attached
  static constexpr int kListSlots = 5;            // one per list of FrameLists
  int slots_[kListSlots] = {-1, -1, -1, -1, -1};  // its place in each list, -1 when absent
  mutable int routineCount_ = 0;  // running routines (kept by RoutineRunner): stopping none is free
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not since
  bool started_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <typename T>
T* engine::Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
