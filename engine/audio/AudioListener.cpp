/*
 * Reads the pose from the object's transform on enabling and in LateUpdate; without a current
 * engine each hook does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Hands over a pose at once instead of waiting for the first LateUpdate.
void AudioListener::OnEnable() { LateUpdate(); }

void AudioListener::LateUpdate() {
  Engine* e = Engine::Current();
  if (!e) return;
  ListenerPose pose;
  pose.position = transform().position();
  pose.right = transform().right();
  e->audio().SetListener(pose);
}

void AudioListener::OnDisable() {
  if (Engine* e = Engine::Current()) e->audio().ClearListener();
}

}  // namespace engine
