/*
 * Restarts the audio source found in Awake on each press, provided both component and source are
 * active and enabled.
 */
#include "game/ui/ClickSound.h"

#include "engine/audio/AudioSource.h"

void ClickSound::Awake() { source_.Reset(GetComponent<engine::AudioSource>()); }

void ClickSound::OnEnable() { Install(*this); }

void ClickSound::Pressed() {
  engine::AudioSource* source = source_.Get();
  if (isActiveAndEnabled() && source && source->isActiveAndEnabled()) source->Play();
}
