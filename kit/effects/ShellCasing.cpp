/*
 * Moves a thrown shell by hand, frame by frame. OnEnable clears what the last use left behind and
 * keeps the shell still until Throw gives it speed and spin; Update then calls Fly, which passes a
 * hit on to Bounce. Resting ends the motion but not the ageing, so a shell at rest still leaves on
 * time.
 */
#include "kit/effects/ShellCasing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

namespace {
// Slower than this off a bounce (m/s), a shell lies where it landed.
constexpr float kRestSpeed = 0.6f;
// It stands this far off what it met (metres), so that the next frame's ray starts clear of it.
constexpr float kClearance = 0.005f;
constexpr float kDegreesPerTurn = 360.0f;
}  // namespace

void ShellCasing::OnEnable() {
  age_ = 0;
  landed_ = false;
  flight_ = Flight::Resting;
  velocity_ = {};
}

void ShellCasing::Throw(engine::Vec3 impulse) {
  gameObject()->SetParent(nullptr);
  velocity_ = impulse / mass;
  if (engine::Rigidbody* player = playerRigidbody.Get()) velocity_ += player->velocity();
  spin_ = {rotateUp * engine::Random::Range(1.0f, 1.5f) * kDegreesPerTurn,
           rotateSide * engine::Random::Range(1.0f, 1.5f) * kDegreesPerTurn, 0};
  flight_ = Flight::Flying;
}

void ShellCasing::Update() {
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  // Release may park or destroy the object, so nothing may run after it.
  if (age_ >= duration) return ObjectPool::Release(gameObject());
  if (flight_ == Flight::Flying && dt > 0) Fly(dt);
}

void ShellCasing::Fly(float dt) {
  // The clamp matters on long frames: a drag of 10 over 0.2 s would give a factor of -1 and turn
  // the shell round.
  velocity_ = (velocity_ + engine::Physics::gravity() * dt) * std::max(1 - drag * dt, 0.0f);
  engine::Transform& t = transform();
  const engine::Vec3 step = velocity_ * dt;
  const float length = step.Magnitude();
  engine::RaycastHit hit;
  // A step of zero length has no direction, so it must not reach the division.
  if (length > 0 && engine::Physics::Raycast(t.position(), step / length, hit, length + kClearance,
                                             layers::kLevelGeometry)) {
    t.SetPosition(hit.point + hit.normal * kClearance);
    Bounce(hit.normal);
    return;
  }
  t.SetPosition(t.position() + step);
  t.Rotate(spin_ * dt);
}

void ShellCasing::Bounce(engine::Vec3 normal) {
  if (!landed_) {
    landed_ = true;
    auto* source = GetComponent<engine::AudioSource>();
    if (source && landSound && source->isActiveAndEnabled()) source->PlayOneShot(landSound);
  }
  // Mirrors the velocity about the surface, then damps it: (2, -4, 0) on level ground becomes (2,
  // 4, 0), and (0.6, 1.2, 0) at a bounce of 0.3. That is about 1.34 m/s, above kRestSpeed, so the
  // shell flies on.
  velocity_ = (velocity_ - normal * (2 * engine::Vec3::Dot(velocity_, normal))) * bounce;
  spin_ = spin_ * bounce;
  if (velocity_.Magnitude() < kRestSpeed) flight_ = Flight::Resting;
}

}  // namespace kit
