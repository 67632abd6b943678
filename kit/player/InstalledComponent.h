// One scene component that the kit reaches through an interface of its own
// (the level's HUD registry, the debug pause menu), installed by that
// component when it wakes. Kept by reference, so it reads as none once the
// component is destroyed with its scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace kit {

template <typename Interface>
class InstalledComponent {
 public:
  // `component` must implement Interface; the last one installed wins.
  static void Install(engine::Component& component) {
    Place::Claim(component, engine::InstanceRule::LatestTakesOver);
  }
  static engine::Component* Component() { return Place::Get(); }
  static Interface* Current() { return dynamic_cast<Interface*>(Place::Get()); }

 private:
  using Place = engine::SingleInstance<Interface, engine::Component>;
};

}  // namespace kit
