// A mission object's read-out drawn on the screen (a bomb's count-down, a
// bomb site's planting bar). The screen draws widget trees whose root sits on
// the UI layer, so at wake this object leaves the level tree for the scene's
// root, on that layer, and is drawn over the view as a canvas of its own; its
// children place themselves with RectTransforms. The mission object keeps its
// references and shows or hides the parts as before. The read-out goes with
// its owner: when the object it was placed under is destroyed, so is it. It
// is drawn only while the game clock runs, so that a planting bar does not
// stay over the pause screen or an outcome screen (both stop the clock).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ScreenDisplay : public engine::Component {
  ENGINE_TYPE(ScreenDisplay, engine::Component)
 public:
  static constexpr int kUiLayer = 5;
  static constexpr int kHiddenLayer = 0;          // a root off the UI layer is not drawn
  static constexpr float kStoppedBelow = 0.001f;  // time scales this low are a stopped clock

  static void Describe(engine::TypeBuilder<ScreenDisplay>&) {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> owner_;
  bool placed_ = false;  // moved out from under `owner_`
};
