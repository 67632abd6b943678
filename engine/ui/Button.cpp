/*
 * An accepted tap reaches the observer, then the feedback, and onClick last, because its calls may
 * destroy the button.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PressFeedback.h"
#include "engine/ui/WidgetInputObserver.h"

namespace engine {

void Button::Click() {
  if (!AcceptsInput()) return;
  if (auto* observer = WidgetInputObserver::Current()) observer->Tapped(*this);
  PressFeedback::Tap();
  onClick.Invoke();
}

}  // namespace engine
