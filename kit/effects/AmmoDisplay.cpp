/*
 * Keeps a snapshot of what the widget last showed and compares the current counts with it in every
 * late update.
 */
#include "kit/effects/AmmoDisplay.h"

namespace kit {

void AmmoDisplay::Awake() {
  if (!text) text.Reset(GetComponent<engine::Text>());
}

std::string AmmoDisplay::Label() const {
  return showMags ? std::to_string(bulletsLeft) + " / " + std::to_string(ammo) : std::to_string(ammo);
}

void AmmoDisplay::LateUpdate() {
  Shown now{bulletsLeft, ammo, showMags};
  engine::Text* widget = text.Get();
  // The snapshot starts at -1 counts, so even an opening "0 / 0" gets written.
  if (!widget || now == shown_) return;
  widget->SetText(Label());
  shown_ = now;
}

}  // namespace kit
