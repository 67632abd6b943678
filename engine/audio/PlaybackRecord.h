// One entry of the AudioSystem's playback log, written whenever a playback is
// requested (not when it becomes audible), so tests and debug tools can see
// what the game asked for.
#pragma once

#include <string>

#include "engine/audio/AudioSourceId.h"

namespace engine {

enum class PlaybackKind { Play, OneShot, Scheduled };

struct PlaybackRecord {
  std::string clip;
  AudioSourceId source = kNoAudioSource;
  PlaybackKind kind = PlaybackKind::Play;
  // Source volume times the one-shot scale at the time of the request (mute not applied).
  float volume = 1.0f;
  float pitch = 1.0f;
  // Dsp time asked for by PlayScheduled; for the other kinds, the clock at the call.
  double scheduledTime = 0.0;
  // Dsp time of the call.
  double requestTime = 0.0;
};

}  // namespace engine
