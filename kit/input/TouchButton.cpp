/*
 * Pointer events set two flags that Contribute turns into a press and a hold of the bound action.
 */
#include "kit/input/TouchButton.h"

#include "engine/core/Log.h"
#include "kit/input/InputFrame.h"

namespace kit {

void TouchButton::Awake() {
  bound_ = ActionFromName(action);
  if (!bound_)
    engine::Log::Error("TouchButton '" + gameObject()->Path() + "': unknown action '" + action + "'");
}

void TouchButton::PointerDown() {
  bound_ = ActionFromName(action);  // the action may have been changed since waking
  if (!bound_ || !Engage()) return;
  tapped_ = !held_;
  held_ = true;
}

// Leaves tapped_ set, so a tap that ended before the sample still reaches the frame as a press.
void TouchButton::PointerUp() { held_ = false; }

void TouchButton::Reset() { held_ = tapped_ = false; }

void TouchButton::Contribute(InputFrame& frame) {
  if (!bound_) return;
  if (tapped_) frame.Press(*bound_);
  if (held_) frame.Hold(*bound_);
  tapped_ = false;
}

}  // namespace kit
