/*
 * A tap flips through SetIsOn, which stores the state before firing, so a listener setting the
 * same value again changes nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PressFeedback.h"
#include "engine/ui/WidgetInputObserver.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Toggle::Click() {
  if (!AcceptsInput()) return;
  if (auto* observer = WidgetInputObserver::Current()) observer->Toggled(*this, !isOn_);
  PressFeedback::Tap();
  SetIsOn(!isOn_);
}

}  // namespace engine
