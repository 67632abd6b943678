/*
 * Forwards the component's requests to a source it owns inside the current engine's AudioSystem,
 * named by id_. Awake creates that source and OnDestroy gives it up. Play requests first pass
 * through ReadyToPlay, which copies the fields over, so the system acts on their current values;
 * Stop and the queries go straight through by id.
 */
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem* AudioSource::System() {
  Engine* e = Engine::Current();
  return e ? &e->audio() : nullptr;
}

void AudioSource::Play() {
  // ReadyToPlay returns true only after Sync has found the engine's audio, so System() needs no
  // null check here.
  if (ReadyToPlay("Play")) System()->Play(id_);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = System()) audio->Stop(id_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (ReadyToPlay("PlayOneShot")) System()->PlayOneShot(id_, std::move(oneShot), volumeScale);
}

void AudioSource::PlayScheduled(double dspTime) {
  if (ReadyToPlay("PlayScheduled")) System()->PlayScheduled(id_, dspTime);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = System();
  return audio && audio->IsPlaying(id_);
}

double AudioSource::time() const {
  const AudioSystem* audio = System();
  return audio ? audio->PlaybackTime(id_) : 0.0;
}

void AudioSource::Awake() {
  // Without a current engine id_ stays kNoAudioSource, which names no source.
  if (AudioSystem* audio = System()) id_ = audio->CreateSource();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Only a source that sounds needs its fields and place handed over every
// frame; every request hands them over first anyway.
void AudioSource::LateUpdate() {
  const AudioSystem* audio = System();
  const AudioSourceSettings* settings = audio ? audio->Settings(id_) : nullptr;
  if (settings && settings->Voices() > 0) Sync();
}

// Only the voices end here: the source and its id last until OnDestroy, so enabling again reuses
// them.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioSystem* audio = System()) audio->DestroySource(id_);
}

bool AudioSource::Sync() {
  AudioSystem* audio = System();
  AudioSourceSettings* settings = audio ? audio->Settings(id_) : nullptr;
  if (!settings) return false;
  settings->SetClip(clip);
  settings->SetVolume(volume);
  settings->SetPitch(pitch);
  settings->SetLoop(loop);
  settings->SetSpatialBlend(spatialBlend);
  settings->SetPanStereo(panStereo);
  settings->SetMinDistance(minDistance);
  settings->SetMaxDistance(maxDistance);
  settings->SetBus(bus);
  settings->SetVelocityUpdate(velocityUpdateMode);
  settings->SetPosition(transform().position());
  settings->SetMute(mute);
  return true;
}

bool AudioSource::ReadyToPlay(const char* request) {
  // Sync runs only for an active, enabled component, so a request refused for that reason leaves
  // the system's settings untouched.
  if (isActiveAndEnabled() && Sync()) return true;
  const std::string where = gameObject() ? " on '" + gameObject()->Path() + "'" : std::string();
  Log::Warning(std::string("AudioSource.") + request + " refused" + where +
               ": the source is not active and enabled");
  return false;
}

}  // namespace engine
