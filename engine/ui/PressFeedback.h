// What the player hears on every tap of a button or toggle: the scene's
// click, installed by the component that plays it. Told before the widget's
// own work, so an operation that also plays the click plays the same one.
// Held by handle: it reads as none once that component is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace engine {

class PressFeedback {
 public:
  virtual void Pressed() = 0;

  // `component` must implement PressFeedback; the last one installed wins.
  static void Install(Component& component) { Place::Claim(component, InstanceRule::LatestTakesOver); }
  static PressFeedback* Current() { return dynamic_cast<PressFeedback*>(Place::Get()); }
  // Tells the installed feedback, if any, of a tap.
  static void Tap() {
    if (PressFeedback* feedback = Current()) feedback->Pressed();
  }

 protected:
  ~PressFeedback() = default;

 private:
  using Place = SingleInstance<PressFeedback, Component>;
};

}  // namespace engine
