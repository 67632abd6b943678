/*
 * Keeps a list of live particles that ages and refills once per Update. Continuous emission and
 * bursts both go through Emit, which asks Room for the space left, so the cap holds on either
 * path.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() {
  playing_ = false;
  pendingEmission_ = 0;
}

void ParticleSystem::Emit(int count) {
  int n = std::min(count, Room());
  if (n <= 0) return;
  particles_.insert(particles_.end(), static_cast<size_t>(n), Particle{transform().position(), 0.0f});
  emittedCount_ += n;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  // Ageing first frees room for this frame's emission, and new particles start at age 0.
  AgeParticles(dt);
  if (playing_) EmitOverTime(dt);
}

void ParticleSystem::AgeParticles(float dt) {
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });
}

void ParticleSystem::EmitOverTime(float dt) {
  double rate = std::isfinite(rateOverTime) ? std::max(rateOverTime, 0.0f) : 0.0f;
  // At 10 per second and a dt of 0.25, 2.5 are due: 2 are emitted and 0.5 carries over, so the
  // next such frame emits 3.
  pendingEmission_ += rate * dt;
  double whole = std::floor(pendingEmission_);
  pendingEmission_ -= whole;
  // What does not fit under maxParticles is dropped, not owed.
  Emit(static_cast<int>(std::min(whole, static_cast<double>(Room()))));
}

int ParticleSystem::Room() const {
  // Code may set maxParticles past what content may; the limit holds for both.
  long long cap = std::min(maxParticles, kParticleLimit);
  // Negative when maxParticles was lowered below the live count; clamped to 0, so emission waits
  // for particles to expire.
  long long room = cap - static_cast<long long>(particles_.size());
  return static_cast<int>(std::max(room, 0LL));
}

}  // namespace engine
