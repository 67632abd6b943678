/*
 * Runs a mine as two cooperating components. The trigger part finds the main one on its parent,
 * marks both as detonated and starts the main one's Detonate routine, which leaves the effects to
 * Explode and the harm to DamagePass. Aim takes another path: StartDiffusing counts diffuseTime
 * down until Defused ends it. OnTriggerEnter and StartDiffusing both test isDiffused and
 * detonated, so whichever path finishes first closes the other. DamagePass scales the radius that
 * Start copies from the sphere.
 */
#include "game/play/MineExplosion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/EnemyManager.h"
#include "kit/combat/Explosion.h"

namespace {

constexpr float kMinPitchShare = 0.75f;  // of the time scale: the bang's pitch varies a little

// The rotation that turns the world's up direction onto `normal`.
engine::Quat UpOnto(engine::Vec3 normal) {
  const engine::Vec3 n = normal.Normalized();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN. A
  // normal of (1, 0, 0) has cosine 0 and so turns the mine by 90 degrees.
  const float cosine = std::clamp(engine::Vec3::Dot(engine::Vec3::Up(), n), -1.0f, 1.0f);
  engine::Vec3 axis = engine::Vec3::Cross(engine::Vec3::Up(), n);
  // The cross product of parallel vectors is zero and gives no direction to turn about, so a fixed
  // axis stands in.
  if (engine::Vec3::Dot(axis, axis) < 1e-12f) axis = engine::Vec3::Right();  // straight up or down
  return engine::Quat::AngleAxis(std::acos(cosine) * 180.0f / 3.14159265f, axis);
}

void PlayOn(engine::GameObject& object, const std::shared_ptr<const engine::AudioClip>& clip) {
  if (!clip) return;
  if (auto* source = object.GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace

MineExplosion* MineExplosion::MainMine() const {
  // Looks at the direct parent only, so the trigger part must sit right below the mine object.
  engine::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<MineExplosion>() : nullptr;
}

void MineExplosion::Check(const MineExplosion& mine, engine::LoadContext& ctx) {
  if (!mine.isRadiusCollider) return;
  const auto* sphere = mine.gameObject()->GetComponent<engine::SphereCollider>();
  if (!sphere || sphere->radius <= 0)
    ctx.ErrorAt(
        "isRadiusCollider",
        "the mine's trigger needs a sphere collider of a radius above 0 beside it: nothing could ever set "
        "it off");
}

void MineExplosion::OnEnable() {
  if (!gameObject()->children().empty()) gameObject()->children().front()->SetActive(true);
}

void MineExplosion::Start() {
  if (!impactEffects) impactEffects.Reset(engine::GameObject::FindObjectOfType<kit::ImpactEffects>());
  if (!isRadiusCollider) {
    if (auto* sphere = gameObject()->GetComponentInChildren<engine::SphereCollider>(true)) {
      radius = sphere->radius;
      AlignToGround();
    }
  }
  if (engine::Random::Value() > randomSpawnChance) engine::GameObject::Destroy(gameObject());
}

void MineExplosion::AlignToGround() {
  engine::Transform& t = transform();
  // The ray follows the mine's own down direction, so a tilted mine searches along its tilt. On a
  // miss it keeps the place it was given.
  if (!engine::Physics::Raycast(t.position(), -t.up(), hitInit, kGroundRay, initPosMask)) return;
  t.SetPositionAndRotation(hitInit.point, UpOnto(hitInit.normal));
}

void MineExplosion::OnTriggerEnter(engine::Collider& other) {
  if (!isRadiusCollider || detonated || other.isTrigger) return;
  const int layer = other.gameObject()->layer();
  if (layer != kPlayerLayer && layer != kEnemyLayer && !other.attachedRigidbody()) return;
  MineExplosion* mine = MainMine();
  // A mine waits for play to start (the enemy manager enables it) and stays safe once defused.
  if (!mine || !mine->isActiveAndEnabled() || mine->isDiffused) return;
  // Both parts are marked before the routine starts: this one so that a second body entering
  // changes nothing, the main one so that aim no longer defuses it. `triggered` makes Detonate
  // beep and wait first.
  detonated = true;
  mine->triggered = true;
  mine->detonated = true;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  mine->StartRoutine("Detonate");
}

engine::Routine MineExplosion::Detonate() {
  // With a delay of 0.2, a triggered mine beeps at 0 and both bangs and harms at 0.2 seconds.
  // Started without the trigger, it bangs at 0 and harms at 0.2.
  if (triggered) {
    PlayOn(*gameObject(), beepFx);
    co_await engine::WaitForSeconds(damageDelay);
  }
  Explode();
  if (!triggered) co_await engine::WaitForSeconds(damageDelay);
  DamagePass();
  if (map) engine::GameObject::Destroy(map.Get());
}

void MineExplosion::Explode() {
  if (impactEffects) impactEffects->ExplosionEffect(transform().position());
  if (myMesh2)
    if (auto* animator = myMesh2->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  // Only the meshes go, not the object: Detonate still has to run DamagePass on it.
  if (myMesh) myMesh->SetEnabled(false);
  if (myMesh2) myMesh2->SetEnabled(false);
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(gameObject());
  if (auto* source = GetComponent<engine::AudioSource>(); source && explosionFX) {
    const float scale = engine::Time::timeScale();
    // The pitch follows the time scale, so slow motion deepens the bang: at scale 0.5 it falls
    // between 0.375 and 0.5.
    source->pitch = engine::Random::Range(kMinPitchShare * scale, scale);
    source->PlayOneShot(explosionFX);
  }
  audioPlayed = true;
}

void MineExplosion::DamagePass() {
  auto* box = GetComponent<engine::BoxCollider>();
  // A trigger radius of 4 harms out to 6 metres, while the push set below stops at 4.
  const kit::BlastConfig config{radius * kBlastReach, explosionDamage,  false,
                                blastForce,           kUpwardsModifier, blastMask};
  // From the middle of the mine's body, so that the ground it lies on does not shield it.
  kit::ExplosionSettings blast =
      config.At(box ? transform().TransformPoint(box->center) : transform().position(), gameObject());
  blast.forceRadius = radius;  // the push reaches the trigger's radius only
  blast.sightMask = blastMask;
  kit::Explosion::Detonate(blast);
  if (box) box->SetEnabled(false);
}

void MineExplosion::StartDiffusing() {
  // The trigger child carries this component too: an aim or a call that lands
  // there defuses the mine it belongs to.
  if (isRadiusCollider) {
    if (MineExplosion* mine = MainMine()) mine->StartDiffusing();
    return;
  }
  // One frame's aim counts once, however many calls reach the mine in it. A
  // mine that has gone off has nothing left to defuse.
  if (isDiffused || detonated || lastDefusalFrame_ == engine::Time::frameCount()) return;
  lastDefusalFrame_ = engine::Time::frameCount();
  if (diffuseTimerText) diffuseTimerText->gameObject()->SetActive(true);
  diffuseTime -= engine::Time::deltaTime();
  // Starting from 5, the first frame of 0.02 seconds leaves 4.98, shown as "00 : 04" because the
  // cast drops the fraction. The count ends once less than 0.1 is left, after about 4.9 seconds of
  // aim.
  if (diffuseTime >= 0.1f) {
    if (diffuseTimerText) diffuseTimerText->SetText("00 : 0" + std::to_string(static_cast<int>(diffuseTime)));
    return;
  }
  Defused();
}

void MineExplosion::Defused() {
  if (diffuseTimerText) diffuseTimerText->SetText("Done");
  Invoke("HideTimerText", kHideTimerDelay);
  for (const auto& col : cols)
    if (col) col->SetEnabled(false);
  if (red) red->material().SetColor("_Color", engine::Color{0, 1, 0, 1});
  if (map) engine::GameObject::Destroy(map.Get());
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(gameObject());
  PlayOn(*gameObject(), beepFx);
  if (anim) anim->SetTrigger("Hostage");
  // From here on StartDiffusing returns early and the trigger part ignores whatever enters.
  isDiffused = true;
}

void MineExplosion::HideTimerText() {
  if (diffuseTimerText) diffuseTimerText->gameObject()->SetActive(false);
}
