// The per-source state an AudioSource component edits. Setters clamp to the
// documented ranges and ignore non-finite values, so any input leaves the
// source in a playable state. Changes apply to sounding voices at once,
// except the clip: a voice keeps the clip it was started with until the next
// Play.
#pragma once

#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

// How the source's velocity would be derived for Doppler; kept as state only.
enum class VelocityUpdateMode { Auto, Fixed, Dynamic };

class AudioSourceSettings {
 public:
  static constexpr float kMaxPitch = 3.0f;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

  // Linear gain in [0, 1]; default 1.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback rate in [0, kMaxPitch]; default 1. Pitch 0 holds the playhead still and silent.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // Applies to the main voice only; one-shots never loop. Default false.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0 = 2D, 1 = fully 3D; default 0. State only until a listener exists.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  // -1 = hard left, 1 = hard right; default 0.
  float PanStereo() const { return panStereo_; }
  void SetPanStereo(float pan);
  VelocityUpdateMode VelocityUpdate() const { return velocityUpdate_; }
  void SetVelocityUpdate(VelocityUpdateMode mode) { velocityUpdate_ = mode; }
  // World position in metres; state only until a listener exists.
  Vec3 Position() const { return position_; }
  void SetPosition(Vec3 position);
  // Metres within which a 3D source is heard at full volume; clamped to [0.01, 10000], default 1.
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float metres);
  // Metres past which a 3D source grows no quieter; at least MinDistance, default 500.
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float metres);
  // The volume group the source is mixed through; default Effects.
  AudioBus Bus() const { return bus_; }
  void SetBus(AudioBus bus) { bus_ = bus; }
  // Voices of this source scheduled or sounding now; kept by the AudioSystem.
  int Voices() const { return voices_; }
  void CountVoices(int delta) { voices_ += delta; }
  // A muted source keeps playing (playheads move, IsPlaying holds) but is silent.
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

 private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  float spatialBlend_ = 0.0f;
  float panStereo_ = 0.0f;
  VelocityUpdateMode velocityUpdate_ = VelocityUpdateMode::Auto;
  Vec3 position_;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  AudioBus bus_ = AudioBus::Effects;
  bool mute_ = false;
  int voices_ = 0;
};

}  // namespace engine
