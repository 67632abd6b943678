/*
 * Forwards each call to the current engine's audio, looked up afresh every time, so no pointer
 * outlives a change of engine.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/Engine.h"

namespace engine {

double AudioSettings::dspTime() {
  Engine* e = Engine::Current();
  return e ? e->audio().DspTime() : 0.0;
}

void AudioSettings::SetFrozen(bool frozen) {
  if (Engine* e = Engine::Current()) e->audio().SetFrozen(frozen);
}

bool AudioSettings::frozen() {
  Engine* e = Engine::Current();
  return e && e->audio().Frozen();
}

}  // namespace engine
