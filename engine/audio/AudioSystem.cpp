/*
 * Runs playback as voices that refer to their source by id, all timed on one clock. Play,
 * PlayOneShot and PlayScheduled meet in Start, which makes room, appends a voice, raises the
 * source's count and logs the request. Time then moves through Advance or Mix: both step the
 * voices from the current clock, move the clock and drop finished voices. A source must stay in
 * the map while it has voices, because both steps look it up with a throwing at().
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SpatialGain.h"

namespace engine {

namespace {
bool Loops(const AudioVoice& voice, const AudioSourceSettings& source) {
  return voice.GetRole() == AudioVoice::Role::Main && source.Loop();
}
}  // namespace

// The limiter takes the clamped member, not the argument, which relies on sampleRate_ being
// declared before limiter_.
AudioSystem::AudioSystem(int sampleRate)
    : sampleRate_(std::clamp(sampleRate, AudioClip::kMinFrequency, AudioClip::kMaxFrequency)),
      limiter_(sampleRate_) {
  // Room for every voice at once: starting a sound mid-fight never allocates.
  voices_.reserve(kMaxVoices);
}

void AudioSystem::SetMasterVolume(float volume) {
  if (std::isfinite(volume)) masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
  if (std::isfinite(volume)) busVolumes_[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Advance(double unscaledDt) {
  if (frozen_ || deviceAttached_ || !std::isfinite(unscaledDt) || unscaledDt <= 0.0) return;
  const double to = clock_ + unscaledDt;
  for (AudioVoice& voice : voices_) {
    const AudioSourceSettings& source = sources_.at(voice.Source());
    voice.Advance(clock_, to, source.Pitch(), Loops(voice, source));
  }
  // Moved only after the loop, since each voice needs the old clock as the start of its stretch.
  clock_ = to;
  RemoveFinished();
}

void AudioSystem::Mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  const std::span<float> buffer(out, static_cast<size_t>(frames) * 2);
  std::fill(buffer.begin(), buffer.end(), 0.0f);
  if (frozen_) return;
  for (AudioVoice& voice : voices_) {
    const AudioSourceSettings& source = sources_.at(voice.Source());
    // A muted voice is still mixed, at zero volume, so that its playhead keeps moving.
    const float volume =
        source.Mute() ? 0.0f
                      : source.Volume() * voice.VolumeScale() * masterVolume_ * BusVolume(source.Bus());
    voice.MixInto(buffer, clock_, sampleRate_, source.Pitch(), Loops(voice, source),
                  SpatialGain::For(source, listener_, volume));
  }
  limiter_.Process(buffer);
  // The cast avoids integer division: 480 frames at 48000 Hz add 0.01 s, not 0.
  clock_ += static_cast<double>(frames) / sampleRate_;
  RemoveFinished();
}

AudioSourceId AudioSystem::CreateSource() {
  const AudioSourceId id = nextId_++;
  sources_.emplace(id, AudioSourceSettings{});
  return id;
}

void AudioSystem::DestroySource(AudioSourceId id) {
  // Voices go first: they are counted off through the source's entry, and one left behind would
  // make the next step throw.
  RemoveVoices(id, true);
  sources_.erase(id);
}

AudioSourceSettings* AudioSystem::Settings(AudioSourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const AudioSourceSettings* AudioSystem::Settings(AudioSourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

void AudioSystem::Play(AudioSourceId id) {
  if (const AudioSourceSettings* source = Settings(id)) {
    Start({id, source->Clip(), PlaybackKind::Play, 1.0f, clock_});
  }
}

void AudioSystem::Stop(AudioSourceId id) { RemoveVoices(id, true); }

void AudioSystem::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  Start({id, std::move(clip), PlaybackKind::OneShot, scale, clock_});
}

void AudioSystem::PlayScheduled(AudioSourceId id, double dspTime) {
  const AudioSourceSettings* source = Settings(id);
  if (source != nullptr && std::isfinite(dspTime)) {
    Start({id, source->Clip(), PlaybackKind::Scheduled, 1.0f, dspTime});
  }
}

bool AudioSystem::IsPlaying(AudioSourceId id) const { return MainVoice(id) != nullptr; }

double AudioSystem::PlaybackTime(AudioSourceId id) const {
  const AudioVoice* voice = MainVoice(id);
  return voice == nullptr ? 0.0 : voice->Time();
}

void AudioSystem::Start(const Request& request) {
  const AudioSourceSettings* source = Settings(request.id);
  // Tested before anything is removed, so a request without a clip leaves a running main voice
  // alone.
  if (source == nullptr || request.clip == nullptr) return;
  const bool oneShot = request.kind == PlaybackKind::OneShot;
  // Keeps at most one main voice per source, which MainVoice relies on when it returns the first
  // match.
  if (!oneShot) RemoveVoices(request.id, false);
  MakeRoomForVoice();
  // A start time in the past becomes now: asked for 2.0 with the clock at 5.0, the voice starts at
  // 5.0, while the log still records 2.0.
  voices_.emplace_back(request.id, request.clip, oneShot ? AudioVoice::Role::OneShot : AudioVoice::Role::Main,
                       request.volumeScale, std::max(request.scheduledTime, clock_));
  Settings(request.id)->CountVoices(1);
  Record(request, *source);
}

// Finished voices are removed after every step, so any voice found here is scheduled or sounding.
const AudioVoice* AudioSystem::MainVoice(AudioSourceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const AudioVoice& v) {
    return v.Source() == id && v.GetRole() == AudioVoice::Role::Main;
  });
  return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::RemoveVoices(AudioSourceId id, bool oneShotsToo) {
  std::erase_if(voices_, [this, id, oneShotsToo](const AudioVoice& v) {
    // Forget must stay last: short-circuiting then lowers the count only for voices that are
    // really being removed.
    return v.Source() == id && (oneShotsToo || v.GetRole() == AudioVoice::Role::Main) && Forget(v);
  });
}

bool AudioSystem::Forget(const AudioVoice& voice) {
  if (AudioSourceSettings* source = Settings(voice.Source())) source->CountVoices(-1);
  return true;
}

// Main voices are bounded by the number of sources; only one-shots can pile up without limit.
void AudioSystem::MakeRoomForVoice() {
  if (voices_.size() < kMaxVoices) return;
  // Voices are appended and erasing keeps their order, so the first one-shot found is the oldest.
  // If all are main voices, none is dropped and the vector grows past its reserve.
  auto oldest = std::find_if(voices_.begin(), voices_.end(),
                             [](const AudioVoice& v) { return v.GetRole() == AudioVoice::Role::OneShot; });
  if (oldest != voices_.end() && Forget(*oldest)) voices_.erase(oldest);
}

void AudioSystem::Record(const Request& request, const AudioSourceSettings& source) {
  // The slot may still hold an overwritten record, so every field has to be set here.
  PlaybackRecord& record = playbacks_.Append();
  record.clip = request.clip->Name();
  record.source = request.id;
  record.kind = request.kind;
  // Master and bus volumes are left out: source volume 0.5 with scale 0.5 logs 0.25.
  record.volume = source.Volume() * request.volumeScale;
  record.pitch = source.Pitch();
  record.scheduledTime = request.scheduledTime;
  record.requestTime = clock_;
}

void AudioSystem::RemoveFinished() {
  std::erase_if(voices_, [this](const AudioVoice& v) { return v.Finished() && Forget(v); });
}

}  // namespace engine
