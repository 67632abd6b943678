// The frame loop's lists: the components waiting for Start, and for each
// per-frame hook the started, live components whose type overrides it. A
// component joins when it becomes live (after OnEnable) and leaves when it
// stops being live or is marked for destruction, so a pass walks exactly the
// components that take its hook, with no copies and no checks per entry.
#pragma once

#include "engine/core/HookList.h"

namespace engine {

class Component;

class FrameLists {
 public:
  FrameLists() = default;
  FrameLists(const FrameLists&) = delete;
  FrameLists& operator=(const FrameLists&) = delete;
  ~FrameLists();

  // The component has just become live: it waits for Start, or takes its hooks again.
  void Enter(Component& c);
  // The component stops taking hooks (disabled, deactivated, destroyed).
  void Leave(Component& c);

  // Starts the components that were waiting when the pass began.
  void RunStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void OnGUI();

 private:
  void Join(Component& c);

  HookList starts_{0};
  HookList fixed_{1};
  HookList update_{2};
  HookList late_{3};
  HookList gui_{4};
};

}  // namespace engine
