// What one ray or sweep of a shot that hit something does: a push, damage by
// the layer of what was hit, and the effect that fits its surface tag.
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "kit/npc/NpcHitZone.h"
#include "kit/player/PlayerController.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingFruit.h"

namespace {
using engine::Vec3;

constexpr int kNpcLayer = 13;
constexpr int kBreakableLayer = 1;
constexpr int kPropLayer = 0;
constexpr int kFleshImpactCap = 3;        // flesh hits of one shot that show an effect
constexpr float kFleshEffectPull = 0.2f;  // units toward the camera, so blood shows in front of the body
constexpr const char* kFleshTag = "Flesh";
constexpr const char* kWoodTag = "Wood";

// The result tells whether the object carries this component, not whether the damage had any
// effect. Callers use it to score the hit and to stop looking for other kinds of prop.
template <typename Prop>
bool DamageProp(engine::GameObject& object, float amount) {
  Prop* prop = object.GetComponent<Prop>();
  if (!prop) return false;
  prop->ApplyDamage(amount);
  return true;
}
}  // namespace

void WeaponBehavior::HitObject(const engine::RaycastHit& hit, Vec3 directionArg, bool isSecondCast) {
  engine::GameObject* object = hit.gameObject();
  if (!object) return;
  // Only bodies under gravity are pushed. The force grows as the physics step shrinks: a step of
  // 0.02 s divides it by 2, a step of 0.01 s by 1. A push that acts for one step thus changes the
  // speed equally at either rate.
  if (engine::Rigidbody* body = hit.rigidbody; body && body->useGravity)
    body->AddForceAtPosition(directionArg * (force / (engine::Time::fixedDeltaTime() * 100)), hit.point);
  // This must be set before DamageByLayer, which reads the member for each kind of target.
  damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
  DamageByLayer(*object, directionArg);
  if (isSecondCast) return;
  EffectsByTag(hit, *object);
}

void WeaponBehavior::DamageByLayer(engine::GameObject& object, Vec3 directionArg) {
  kit::PlayerController* player = player_.Get();
  auto scored = [player] {
    if (player) player->UpdateHitTime();
  };
  switch (object.layer()) {
    case kNpcLayer: {
      kit::DamageInfo info;
      info.amount = damageAmt;
      info.direction = directionArg;
      info.attackerPosition = mainCam_ ? mainCam_->transform().position() : Vec3();
      info.attacker.Reset(gameObject());
      info.fromPlayer = true;
      auto* health = object.GetComponent<kit::NpcHealth>();
      auto* brain = object.GetComponent<kit::NpcBrain>();
      // Health and hit zone are handled separately, and an object carrying both is damaged through
      // each. An NPC whose brain is missing or disabled takes no damage and gives no hit feedback.
      if (health && brain && brain->enabled()) {
        health->ApplyDamage(info, nullptr, Vec3());
        scored();
      }
      auto* zone = object.GetComponent<kit::NpcHitZone>();
      if (zone && zone->brain() && zone->brain()->enabled()) {
        zone->ApplyDamage(info);
        scored();
      }
      break;
    }
    case kBreakableLayer:
      if (DamageProp<kit::BreakableProp>(object, damageAmt)) scored();
      break;
    case kPropLayer:
      if (DamageProp<kit::FallingFruit>(object, damageAmt)) scored();
      // The order decides: a breakable prop ends the search, then an explosive one, and only then
      // is the mine tried. Falling fruit is tested on its own above and does not stop it.
      if (DamageProp<kit::BreakableProp>(object, damageAmt) ||
          DamageProp<kit::ExplosiveProp>(object, damageAmt)) {
        scored();
      } else if (engine::Component* mine = mineType_ ? object.GetComponent(*mineType_) : nullptr) {
        mine->Call("ApplyDamage", damageAmt);
        scored();
      }
      break;
    default:
      break;
  }
}

void WeaponBehavior::EffectsByTag(const engine::RaycastHit& hit, engine::GameObject& object) {
  kit::ImpactEffects* effects = impact_.Get();
  const bool melee = isMeleeSwing();
  if (object.tag == kFleshTag) {
    // Pellets past the third flesh hit show no blood but have already done their damage, since
    // DamageByLayer runs first.
    if (++hitCount > kFleshImpactCap) return;
    if (effects && mainCam_)
      effects->ImpactEffect(hit.collider, hit.point - mainCam_->transform().forward() * kFleshEffectPull,
                            false, melee, hit.normal);
    return;
  }
  // Wood returns here with or without a target component, so it gets neither an impact effect nor
  // a bullet mark from this method.
  if (object.tag == kWoodTag) {
    // Range targets take the news themselves; the level's target component is reached by name.
    if (engine::Component* target = targetType_ ? object.GetComponent(*targetType_) : nullptr)
      target->Call("OnBulletHit");
    return;
  }
  if (!effects) return;
  effects->ImpactEffect(hit.collider, hit.point, false, melee, hit.normal);
  // A trigger volume has no solid surface to carry a mark, so it gets the impact effect alone.
  if (hit.collider && hit.collider->isTrigger) return;
  effects->BulletMark(hit, melee);
}
