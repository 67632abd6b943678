#include "kit/npc/NpcGunfire.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/effects/BulletTracer.h"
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
  ShowTracer(shot);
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

void NpcGunfire::ShowTracer(const NpcShot& shot) {
  ImpactEffects* effects = Effects();
  engine::GameObject* tracer =
      effects ? effects->BulletTracer(shot.direction, shot.muzzle, tracerStart, tracerStart, false) : nullptr;
  if (auto* streak = tracer ? tracer->GetComponent<BulletTracer>() : nullptr)
    streak->maxDistance = TracerReach(shot);
}

// A streak coming straight at the eyes would fill the view as it passes through
// them: one aimed close to the listener ends short of it, the rest fly the
// round's range.
float NpcGunfire::TracerReach(const NpcShot& shot) const {
  engine::Engine* engine = engine::Engine::Current();
  const auto* listener = engine ? &engine->audio().Listener() : nullptr;
  if (!listener || !*listener) return shot.range;
  const engine::Vec3 toEyes = (*listener)->position - shot.muzzle;
  const float along = engine::Vec3::Dot(toEyes, shot.direction);
  const float off = (toEyes - shot.direction * along).Magnitude();
  if (along <= 0 || off > kClearOfEyes) return shot.range;
  return std::max(along - tracerStart - kClearOfEyes, 0.0f);
}

void NpcGunfire::ShowImpact(const NpcShot& shot) {
  ImpactEffects* effects = Effects();
  // A round in the player leaves nothing on the body the camera sits in.
  if (!effects || !shot.hit || !shot.hit->collider || shot.HitPlayer()) return;
  effects->ImpactEffect(shot.hit->collider, shot.hit->point, true, false, shot.hit->normal);
  effects->BulletMark(*shot.hit, false);
}

void NpcGunfire::WhizPast(const NpcShot& shot) {
  engine::Engine* engine = engine::Engine::Current();
  engine::AudioSource* source = whizSource.Get();
  if (!engine || !source || !whizSound || !source->isActiveAndEnabled()) return;
  const auto& listener = engine->audio().Listener();
  if (!listener) return;
  if (shot.HitPlayer()) return;
  const engine::Vec3 passing = NearestOnSegment(shot.muzzle, shot.End(), listener->position);
  if (engine::Vec3::Distance(passing, listener->position) > nearMissDistance) return;
  source->transform().SetPosition(passing);
  source->PlayOneShot(whizSound);
  ++nearMisses_;
}

}  // namespace kit
