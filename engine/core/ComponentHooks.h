// The engine-side entry points to a component's hooks. Only the frame loop,
// object activation and physics dispatch call these.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Each call goes straight through with no check of enabled, live or pending state, so the caller
// has to pick components that may take the hook.
class ComponentHooks {
 public:
  static void Awake(Component& c) { c.Awake(); }
  static void Start(Component& c) { c.Start(); }
  static void Update(Component& c) { c.Update(); }
  static void LateUpdate(Component& c) { c.LateUpdate(); }
  static void FixedUpdate(Component& c) { c.FixedUpdate(); }
  static void OnGUI(Component& c) { c.OnGUI(); }
  static void OnDestroy(Component& c) { c.OnDestroy(); }
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }

  static bool IsStarted(const Component& c) { return c.started_; }
  // Nothing here clears the mark, and FrameLists skips Start for a component that has it.
  static void MarkStarted(Component& c) { c.started_ = true; }
  static bool IsAwake(const Component& c) { return c.awoken_; }
  static bool IsDestroyPending(const Component& c) { return c.destroyPending_; }
  // Tests one bit of the stored hook mask, so a component without trigger hooks can be skipped
  // without a call.
  static bool TakesTriggers(const Component& c) { return c.hooks_ & kHookTrigger; }
};

}  // namespace engine
