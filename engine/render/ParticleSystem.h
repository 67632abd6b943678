// Emits particles at its object's position: continuously at rateOverTime
// while playing, and in bursts through Emit. Each particle stays where it was
// emitted and lives startLifetime seconds of game time; a paused game (time
// scale 0) neither emits nor ages them. Disabling the component freezes it.
//
// With playOnAwake the system starts playing each time the component becomes
// enabled on an active object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_TYPE(ParticleSystem, Component)
 public:
  struct Particle {
    Vec3 position;  // world space, where it was emitted
    float age = 0;  // seconds of game time
  };

  bool playOnAwake = true;
  float rateOverTime = 10.0f;  // particles per second while playing; <= 0 emits none
  float startLifetime = 5.0f;  // seconds
  // No system holds more live particles than this, whatever maxParticles says;
  // content asking for more is refused.
  static constexpr int kParticleLimit = 10000;

  int maxParticles = 1000;  // particles beyond this many alive are not emitted; 0 to kParticleLimit

  void Play();
  // Stops continuous emission; live particles run out their lifetime.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Emits up to `count` particles now, playing or not (within maxParticles).
  void Emit(int count);
  // Removes every live particle; emission goes on if playing.
  void Clear();

  const std::vector<Particle>& particles() const { return particles_; }
  // Every particle emitted since the component was created, alive or not.
  long long emittedCount() const { return emittedCount_; }

  static void Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, kParticleLimit)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Clear", &ParticleSystem::Clear);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void AgeParticles(float dt);
  void EmitOverTime(float dt);
  int Room() const;

  bool playing_ = false;
  double pendingEmission_ = 0;  // the fraction of a particle owed to the next frame
  std::vector<Particle> particles_;
  long long emittedCount_ = 0;
};

}  // namespace engine
