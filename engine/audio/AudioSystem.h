// The engine's audio: sources, the voices they play, one dsp clock and a
// software mixer. Headless, the engine calls Advance every frame with the
// unscaled frame time (audio ignores the game's time scale); a device backend
// instead pulls Mix (see AudioMixer), which advances the same clock and moves
// voices by the same bookkeeping.
//
// Sources are created and destroyed by their owner (the AudioSource
// component) and named by AudioSourceId; every operation on an unknown or
// destroyed id is a harmless no-op (queries answer false / 0 / null).
//
// Frozen audio (SetFrozen(true)) models audio switched off: the clock stands
// still, Advance and Mix move nothing and Mix writes silence. Requests are
// still accepted and logged: Play while frozen creates a voice that waits at
// its start, PlayScheduled(t) never starts while frozen, and IsPlaying reports
// true for both, as for any scheduled or sounding voice. Unfreezing lets them
// proceed from where the clock stopped.
//
// Not thread-safe.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSourceId.h"
#include "engine/audio/AudioSourceSettings.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/ListenerPose.h"
#include "engine/audio/PlaybackLog.h"

namespace engine {

class AudioSystem final : public AudioMixer {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  // Past this many voices a new request drops the oldest one-shot first.
  static constexpr size_t kMaxVoices = 256;
  // The playback log keeps this many of the most recent records.
  static constexpr size_t kPlaybackLogSize = 4096;

  // sampleRate is clamped into [AudioClip::kMinFrequency, AudioClip::kMaxFrequency].
  explicit AudioSystem(int sampleRate = kDefaultSampleRate);

  // The dsp clock in seconds since the system was created; starts at 0.
  double DspTime() const { return clock_; }
  // Moves the clock and every started voice forward. Ignored while frozen and for
  // negative or non-finite dt.
  void Advance(double unscaledDt);
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  // While an output device pulls Mix, it alone moves the clock: Advance does nothing, so the
  // clock counts exactly the samples handed to the device. Off by default (headless).
  void SetDeviceAttached(bool attached) { deviceAttached_ = attached; }
  bool DeviceAttached() const { return deviceAttached_; }
  bool Frozen() const { return frozen_; }

  int SampleRate() const override { return sampleRate_; }
  // Sums every started, unmuted voice: volume times one-shot scale times its bus's
  // volume, pitch by linear resampling from the clip's rate, placed by SpatialGain
  // (distance and side from the listener, or its own pan), loop wrap; then the master
  // volume and the master limiter, so no sample passes Limiter::kCeiling.
  void Mix(float* out, int frames) override;

  // The ears 3D sources are heard from (the camera's AudioListener sets it each frame).
  void SetListener(const ListenerPose& pose) { listener_ = pose; }
  void ClearListener() { listener_.reset(); }
  const std::optional<ListenerPose>& Listener() const { return listener_; }
  // The player's volumes, linear gains clamped to [0, 1] (non-finite ignored); default 1.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const { return busVolumes_[static_cast<size_t>(bus)]; }
  // The master limiter's gain on the last frame mixed, in (0, 1].
  float LimiterGain() const { return limiter_.Gain(); }

  AudioSourceId CreateSource();
  // Stops the source's voices; the id is never handed out again.
  void DestroySource(AudioSourceId id);
  bool HasSource(AudioSourceId id) const { return sources_.contains(id); }
  // The source's state, or null for an unknown id. Valid until DestroySource(id).
  AudioSourceSettings* Settings(AudioSourceId id);
  const AudioSourceSettings* Settings(AudioSourceId id) const;

  // Restarts the main voice from 0 with the source's clip, now. Cancels a scheduled start.
  // Without a clip nothing happens and nothing is logged. One-shots carry on.
  void Play(AudioSourceId id);
  // Stops the main voice, a scheduled start and every one-shot of the source.
  void Stop(AudioSourceId id);
  // Plays `clip` once alongside the main voice and other one-shots, at the source's
  // volume times volumeScale (clamped to [0, 1]; non-finite counts as 1). Null clip: no-op.
  void PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Replaces the main voice with one that starts when the clock reaches dspTime (at once,
  // on the next advance, when dspTime is already past). Non-finite times are ignored.
  void PlayScheduled(AudioSourceId id, double dspTime);
  // True while the main voice is scheduled or sounding: until clip length / pitch has
  // passed on the clock, or for ever when looping.
  bool IsPlaying(AudioSourceId id) const;
  // The main voice's playhead in clip seconds; 0 when scheduled or not playing.
  double PlaybackTime(AudioSourceId id) const;
  // Main voices and one-shots alive across all sources.
  size_t VoiceCount() const { return voices_.size(); }

  // Oldest first.
  const PlaybackLog& Playbacks() const { return playbacks_; }
  void ClearPlaybacks() { playbacks_.clear(); }

 private:
  struct Request {
    AudioSourceId id;
    std::shared_ptr<const AudioClip> clip;
    PlaybackKind kind;
    float volumeScale;
    double scheduledTime;
  };

  void Start(const Request& request);
  const AudioVoice* MainVoice(AudioSourceId id) const;
  void RemoveVoices(AudioSourceId id, bool oneShotsToo);
  // Takes a voice being removed off its source's count; always true, to sit in a removal's test.
  bool Forget(const AudioVoice& voice);
  void MakeRoomForVoice();
  void Record(const Request& request, const AudioSourceSettings& source);
  void RemoveFinished();

  int sampleRate_;
  double clock_ = 0.0;
  bool frozen_ = false;
  bool deviceAttached_ = false;
  std::optional<ListenerPose> listener_;
  float masterVolume_ = 1.0f;
  std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f};
  Limiter limiter_;
  AudioSourceId nextId_ = 1;
  std::unordered_map<AudioSourceId, AudioSourceSettings> sources_;
  std::vector<AudioVoice> voices_;
  PlaybackLog playbacks_{kPlaybackLogSize};
};

}  // namespace engine
