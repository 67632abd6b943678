#include "kit/npc/NpcGunfire.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/effects/ImpactEffects.h"

namespace kit {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The point of the segment [from, to] nearest to `p`.
engine::Vec3 NearestOnSegment(engine::Vec3 from, engine::Vec3 to, engine::Vec3 p) {
  const engine::Vec3 along = to - from;
  const float length2 = along.SqrMagnitude();
  if (length2 <= 0) return from;
  const float t = engine::Mathf::Clamp01(engine::Vec3::Dot(p - from, along) / length2);
  return from + along * t;
}
}  // namespace

void NpcGunfire::OnEnable() {
  flashLeft_ = 0;
  SetShown(muzzleFlash.Get(), false);
}

void NpcGunfire::Update() {
  if (flashLeft_ <= 0) return;
  flashLeft_ -= engine::Time::deltaTime();
  if (flashLeft_ <= 0) SetShown(muzzleFlash.Get(), false);
}

ImpactEffects* NpcGunfire::Effects() {
  if (!impactEffects) impactEffects.Reset(engine::GameObject::FindObjectOfType<ImpactEffects>());
  return impactEffects.Get();
}

void NpcGunfire::Show(const NpcShot& shot) {
  flashLeft_ = flashTime;
  SetShown(muzzleFlash.Get(), true);
  PlayShot();
  if (ImpactEffects* effects = Effects())
    effects->BulletTracer(shot.direction, shot.muzzle, tracerStart, tracerStart, false);
  ShowImpact(shot);
  WhizPast(shot);
}

void NpcGunfire::PlayShot() {
  engine::AudioSource* source = gunSource.Get();
  if (!source || !shotSound || !source->isActiveAndEnabled()) return;
  // A fixed walk through the spread rather than the game's random numbers, which
  // decide where rounds go: a seeded fight must play out the same with its sounds.
  source->pitch = 1.0f + pitchSpread * std::sin(static_cast<float>(++shots_) * 2.4f);
  source->PlayOneShot(shotSound);
}

void NpcGunfire::ShowImpact(const NpcShot& shot) {
  ImpactEffects* effects = Effects();
  if (!effects || !shot.hit || !shot.hit->collider) return;
  effects->ImpactEffect(shot.hit->collider, shot.hit->point, true, false, shot.hit->normal);
  effects->BulletMark(*shot.hit, false);
}

void NpcGunfire::WhizPast(const NpcShot& shot) {
  engine::Engine* engine = engine::Engine::Current();
  engine::AudioSource* source = whizSource.Get();
  if (!engine || !source || !whizSound || !source->isActiveAndEnabled()) return;
  const auto& listener = engine->audio().Listener();
  if (!listener) return;
  if (shot.hit && shot.hit->collider && shot.hit->collider->gameObject()->tag == ImpactEffects::kPlayerTag)
    return;
  const engine::Vec3 passing = NearestOnSegment(shot.muzzle, shot.End(), listener->position);
  if (engine::Vec3::Distance(passing, listener->position) > nearMissDistance) return;
  source->transform().SetPosition(passing);
  source->PlayOneShot(whizSound);
  ++nearMisses_;
}

}  // namespace kit
