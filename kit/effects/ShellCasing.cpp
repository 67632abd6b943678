/*
 * Runs a shell from activation to release: OnEnable clears the state of the last flight,
 * Initialize detaches the shell and sets it moving, Update ages it, and FixedUpdate watches its
 * fall for the landing. Initialize reads the player references, so they must be set before the
 * call.
 */
#include "kit/effects/ShellCasing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

namespace {
// A fall this fast (m/s) that suddenly stops is the shell hitting the ground.
constexpr float kLandingSpeed = 1.0f;
constexpr float kTurn = 2.0f * engine::Mathf::PI;
}  // namespace

void ShellCasing::OnEnable() {
  age_ = 0;
  lastFallSpeed_ = 0;
  landed_ = false;
}

void ShellCasing::IgnorePlayer() {
  engine::GameObject* player = playerObj.Get();
  // ignoredPlayer_ survives OnEnable, so a reused shell walks the collider pairs again only for a
  // different player.
  if (!player || ignoredPlayer_ == player) return;
  auto own = gameObject()->GetComponentsInChildren<engine::Collider>();
  for (engine::Collider* theirs : player->GetComponentsInChildren<engine::Collider>())
    for (engine::Collider* mine : own) engine::Physics::IgnoreCollision(*mine, *theirs);
  ignoredPlayer_.Reset(player);
}

void ShellCasing::Initialize() {
  gameObject()->SetParent(nullptr);
  IgnorePlayer();
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  if (engine::Rigidbody* player = playerRigidbody.Get())
    body->SetVelocity(body->velocity() + player->velocity());
  // A rate of 0.25 draws 0.25 to 0.375 turns per second, which kTurn makes about 1.57 to 2.36
  // radians per second.
  engine::Vec3 spin{rotateUp * engine::Random::Range(1.0f, 1.5f),
                    rotateSide * engine::Random::Range(1.0f, 1.5f), 0};
  body->AddRelativeTorque(spin * kTurn, engine::ForceMode::VelocityChange);
}

void ShellCasing::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= duration) ObjectPool::Release(gameObject());
}

void ShellCasing::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body || landed_) return;
  float fallSpeed = -body->velocity().y;
  // From 4 m/s, a next step at 1.5 is a landing and one at 2.5 is not; a bounce upwards is
  // negative and counts too.
  if (lastFallSpeed_ > kLandingSpeed && fallSpeed < lastFallSpeed_ * 0.5f) {
    landed_ = true;
    auto* source = GetComponent<engine::AudioSource>();
    if (source && landSound && source->isActiveAndEnabled()) source->PlayOneShot(landSound);
  }
  lastFallSpeed_ = fallSpeed;
}

}  // namespace kit
