/*
 * Sets the text on its own object, if any, to one space.
 */
#include "game/play/Tips.h"

void Tips::ShowTip() {
  text.Reset(GetComponent<engine::Text>());
  if (text) text->SetText(" ");
}
