// An on-screen stick for moving: the finger's offset from the stick's centre,
// over `radius`, is the move input (held to the unit circle).
#pragma once

#include "engine/core/Math.h"
#include "kit/input/OnScreenControl.h"

namespace kit {

class TouchStick : public OnScreenControl {
  ENGINE_TYPE(TouchStick, OnScreenControl)
 public:
  float radius = 100;  // pixels of finger travel for full speed

  // The finger is `x`, `y` pixels right of and above the centre.
  void Drag(float x, float y);
  void PointerUp();
  engine::Vec3 value() const { return value_; }

  void Contribute(InputFrame& frame) override;

  static void Describe(engine::TypeBuilder<TouchStick>& t) {
    t.Field("radius", &TouchStick::radius).Method("PointerUp", &TouchStick::PointerUp);
  }

 protected:
  void Reset() override { value_ = {}; }

 private:
  engine::Vec3 value_;
};

}  // namespace kit
