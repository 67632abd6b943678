// The click of a screen's button or slider on the screen's click source,
// silent while the sound setting has switched the source's object off.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace presentation {

inline void PlayClick(const engine::Ref<engine::AudioSource>& source) {
  if (source && source->isActiveAndEnabled()) source->Play();
}

}  // namespace presentation
