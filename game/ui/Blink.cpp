/*
 * Flips an image on and off in a routine that runs from OnEnable to OnDisable.
 */
#include "game/ui/Blink.h"

#include "engine/audio/AudioSource.h"

void Blink::OnEnable() {
  Light(defaultState);
  StartRoutine("Flicker", Flicker(BeforeStart));
}

void Blink::OnDisable() {
  // Disabling the component alone does not stop its routines.
  StopRoutine("Flicker");
  Light(defaultState);
}

void Blink::Light(bool on) {
  if (imageToToggle) imageToToggle->SetEnabled(on);
}

engine::Routine Blink::Flicker(float delay) {
  co_await engine::WaitForSeconds(delay);
  // The first pass flips this, so with defaultState true the image goes dark first and the clip
  // waits for the second pass.
  bool on = defaultState;
  for (;;) {
    on = !on;
    Light(on);
    auto* source = GetComponent<engine::AudioSource>();
    if (on && clip && source && source->isActiveAndEnabled()) source->PlayOneShot(clip);
    if (interval > 0)
      co_await engine::WaitForSeconds(interval);
    else
      co_await engine::NextFrame();
  }
}
