#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Toggle::Click() {
  if (AcceptsInput()) SetIsOn(!isOn_);
}

}  // namespace engine
