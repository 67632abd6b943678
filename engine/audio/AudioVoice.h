// One playback of a clip on a source: the source's main voice or a one-shot.
// The voice owns its playhead (in clip frames) and its start time on the dsp
// clock; everything the source can change while it sounds (pitch, loop,
// volume, pan) is passed in on each step, so the headless clock and the mixer
// move the playhead by the same rule.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceId.h"
#include "engine/audio/StereoGain.h"

namespace engine {

class AudioVoice {
 public:
  enum class Role { Main, OneShot };

  // startTime: dsp seconds at which the voice begins to sound. clip must not be null.
  AudioVoice(AudioSourceId source, std::shared_ptr<const AudioClip> clip, Role role, float volumeScale,
             double startTime);

  AudioSourceId Source() const { return source_; }
  Role GetRole() const { return role_; }
  float VolumeScale() const { return volumeScale_; }
  // True once a non-looping voice has played past its last frame.
  bool Finished() const { return finished_; }
  // Playhead in seconds of clip time (0 while still scheduled).
  double Time() const { return position_ / clip_->Frequency(); }

  // Moves the playhead for the stretch of clock [from, to) that lies after the start time.
  void Advance(double from, double to, float pitch, bool loop);
  // Adds this voice into interleaved stereo `out`, whose first frame is at dsp time `clock`,
  // moving the playhead one output frame at a time.
  void MixInto(std::span<float> out, double clock, int outputRate, float pitch, bool loop, StereoGain gain);

 private:
  size_t FirstFrame(double clock, int outputRate, size_t frames) const;
  void Move(double clipFrames, bool loop);
  // Linear interpolation between the frames either side of the playhead.
  float Read(int channel, bool loop) const;

  AudioSourceId source_;
  std::shared_ptr<const AudioClip> clip_;
  Role role_;
  float volumeScale_;
  double startTime_;
  double position_ = 0.0;
  bool finished_ = false;
};

}  // namespace engine
