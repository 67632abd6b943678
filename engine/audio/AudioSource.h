// Plays clips from its object's place in the world through the current
// engine's AudioSystem.
//
// The designer fields are plain members: edits reach the sound at the next
// Play, PlayOneShot or PlayScheduled and at the end of every frame
// (LateUpdate) while it sounds, when the source also takes its object's world position. The
// system clamps what it is given (see AudioSourceSettings); the fields keep
// what was written.
//
// As in the usual engine: with playOnAwake the clip starts each time the
// component becomes enabled on an active object; disabling it or deactivating
// the object stops every voice; asking a source that is not active and
// enabled to play is refused with a warning.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceId.h"
#include "engine/audio/AudioSourceSettings.h"
#include "engine/core/Component.h"
#include "engine/core/NamedEnumCodec.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class AudioSystem;

inline constexpr std::array<std::string_view, 3> kVelocityUpdateModeNames = {"Auto", "Fixed", "Dynamic"};

template <>
struct FieldCodec<VelocityUpdateMode> {
  static void Read(VelocityUpdateMode& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kVelocityUpdateModeNames);
  }
};

template <>
struct FieldCodec<AudioBus> {
  static void Read(AudioBus& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kAudioBusNames);
  }
};

class AudioSource : public Component {
  ENGINE_TYPE(AudioSource, Component)
 public:
  std::shared_ptr<const AudioClip> clip;  // a WAV file's content path; null plays nothing
  float volume = 1.0f;                    // linear gain in [0, 1]
  float pitch = 1.0f;                     // playback rate in [0, AudioSourceSettings::kMaxPitch]
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;         // 0 = 2D, 1 = fully 3D
  float panStereo = 0.0f;            // -1 = hard left, 1 = hard right
  float minDistance = 1.0f;          // metres, 0.01..10000: full volume within it when 3D
  float maxDistance = 500.0f;        // metres, minDistance..10000: no quieter past it
  AudioBus bus = AudioBus::Effects;  // "Effects" or "Music": the volume slider it follows
  // In content files "Auto", "Fixed", "Dynamic" or 0..2.
  VelocityUpdateMode velocityUpdateMode = VelocityUpdateMode::Auto;
  bool mute = false;

  // Restarts `clip` from the beginning now.
  void Play();
  // Silences the clip, a scheduled start and every one-shot of this source.
  void Stop();
  // Plays `oneShot` once over whatever else this source plays, at volume * volumeScale
  // (volumeScale clamped to [0, 1]). Null does nothing.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  // Starts `clip` when the dsp clock (AudioSettings::dspTime) reaches dspTime; a time
  // already past starts it on the next frame.
  void PlayScheduled(double dspTime);
  // True from Play or PlayScheduled until the clip has played out (for ever when looping).
  bool isPlaying() const;
  // Playhead of the clip in seconds; 0 while scheduled or stopped.
  double time() const;
  // This source in the AudioSystem (e.g. to pick its records from the playback log);
  // kNoAudioSource until the component first wakes.
  AudioSourceId id() const { return id_; }

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("panStereo", &AudioSource::panStereo)
        .Field("minDistance", &AudioSource::minDistance, 0.01f, 10000.0f)
        .Field("maxDistance", &AudioSource::maxDistance, 0.01f, 10000.0f)
        .Field("bus", &AudioSource::bus)
        .Field("velocityUpdateMode", &AudioSource::velocityUpdateMode)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The current engine's audio, or null when there is no engine.
  static AudioSystem* System();
  // Pushes the fields and the world position to the system; false when this source has none.
  bool Sync();
  bool ReadyToPlay(const char* request);

  AudioSourceId id_ = kNoAudioSource;
};

}  // namespace engine
