#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (AcceptsInput()) onClick.Invoke();
}

}  // namespace engine
