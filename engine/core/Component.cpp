/*
 * Moves a component in and out of its live state, and starts its routines and operations by name.
 * SetEnabled records the flag and, once the component is awake, goes through BecomeLive or
 * StopBeingLive, which pair the enable and disable hooks with a place in the frame lists. Routines
 * and delayed calls are held by the current World, while names are looked up in the component's
 * type.
 */
#include "engine/core/Component.h"

#include "engine/core/FrameLists.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}

Component::~Component() {
  // A component released without its hooks (a discarded build) must leave no
  // pointer to itself behind.
  LeaveFrameLists();
}

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or once destruction is pending, only the flag changes and no hook runs.
  if (!owner_ || !awoken_ || destroyPending_) return;
  if (enabled && owner_->activeInHierarchy() && !live_)
    BecomeLive();
  else if (!enabled && live_)
    StopBeingLive();
}

void Component::BecomeLive() {
  // Set before the hook, so that a SetEnabled(false) inside OnEnable finds the component live and
  // runs OnDisable.
  live_ = true;
  OnEnable();
  // OnEnable may have disabled or destroyed it again.
  if (!live_ || destroyPending_) return;
  if (World* e = World::Current()) e->frameLists().Enter(*this);
}

void Component::StopBeingLive() {
  // Cleared before the hook, so that a SetEnabled(true) inside OnDisable can make the component
  // live again.
  live_ = false;
  LeaveFrameLists();
  OnDisable();
}

void Component::LeaveFrameLists() {
  if (lists_) lists_->Leave(*this);
}

void Component::StartRoutine(const std::string& name, Routine routine) {
  World* e = World::Current();
  if (!e || !owner_) return;
  if (!owner_->activeInHierarchy()) {
    // The usual engine refuses too: nothing would ever resume it.
    Log::Warning("routine '" + name + "' not started: object '" + owner_->Path() + "' is inactive");
    return;
  }
  e->routines().Start(*this, name, std::move(routine));
}

bool Component::StartRoutine(const std::string& name) {
  const MethodInfo* m = Type().FindMethod(name);
  if (!m || !m->isRoutine || m->arg != ArgKind::None) {
    Log::Error(Type().name + " has no routine named '" + name + "'");
    return false;
  }
  // True reports that the operation was found and invoked, not that a routine is now running.
  m->invoke(this, {});
  return true;
}

void Component::StopRoutine(const std::string& name) {
  if (routineCount_ == 0) return;
  if (World* e = World::Current()) e->routines().Stop(*this, &name);
}

void Component::StopAllRoutines() {
  if (routineCount_ == 0) return;
  // A null name stands for all of this component's routines.
  if (World* e = World::Current()) e->routines().Stop(*this, nullptr);
}

bool Component::IsRoutineRunning(const std::string& name) const {
  World* e = World::Current();
  return routineCount_ > 0 && e && e->routines().IsRunning(*this, name);
}

void Component::Invoke(const std::string& method, float delay) {
  // Looked up now, so a wrong name is logged here and not when the delay ends.
  const MethodInfo* m = Type().FindMethod(method);
  if (!m || m->arg != ArgKind::None) {
    Log::Error(Type().name + " has no operation '" + method + "' without argument to invoke");
    return;
  }
  if (World* e = World::Current()) e->calls().Schedule(*this, *m, e->time.time + delay);
}

bool Component::Call(const std::string& method, const MethodArg& arg) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) {
    Log::Error(Type().name + " has no operation '" + method + "'");
    return false;
  }
  m->invoke(this, arg);
  return true;
}

}  // namespace engine
