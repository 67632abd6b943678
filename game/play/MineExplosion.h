// A ground mine or a planted bomb, built from two of these components (see
// templates/play/missions/Mine.json and Bomb.json):
//   - the main one on the mine object (`isRadiusCollider` false): the meshes,
//     sounds, damage values, the box collider the blast's sight lines end on,
//     and the blast routine. Its first child carries the minimap marker and
//     is shown when the component is enabled (the enemy manager enables it
//     when play starts; until then the mine is inert).
//   - one on a child carrying the trigger sphere (`isRadiusCollider` true),
//     on the trigger-zone layer 2 that shots and sight rays ignore.
// Set off: a player (layer 11), an enemy (layer 13) or a physics body
// entering the sphere beeps, and `damageDelay` later the mine blows up:
// everything on `blastMask` within 1.5 × the sphere's radius that the mine
// can see takes `explosionDamage` (no fall-off) and bodies are pushed.
// Defused: the weapon aiming at the mine's "Metal" part calls StartDiffusing
// each frame (on either component; one frame counts once); after
// `diffuseTime` seconds of aim (kept between looks) the colliders in `cols`
// go off and the light turns green. Either way the mine
// reports itself to the enemy manager as a destroyed explosive.
// Shots and other blasts reach ApplyDamage, which does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "kit/combat/Damageable.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/platform/MinimapMarker.h"

class MineExplosion : public engine::Component, public kit::Damageable {
  ENGINE_TYPE(MineExplosion, engine::Component)
 public:
  static constexpr int kPlayerLayer = 11;
  static constexpr int kEnemyLayer = 13;
  static constexpr float kBlastReach = 1.5f;  // × radius: how far the damage reaches
  static constexpr float kUpwardsModifier = 3;
  static constexpr float kGroundRay = 2;  // metres searched below the mine for ground
  static constexpr float kHideTimerDelay = 0.7f;

  engine::Ref<kit::ImpactEffects> impactEffects;  // the scene's first when unset
  float explosionDamage = 200;
  float damageDelay = 0.2f;  // seconds between the beep and the blast
  float blastForce = 15;     // impulse per kilogram
  std::shared_ptr<const engine::AudioClip> explosionFX, beepFx;
  float radius = 0;  // metres, from the trigger sphere at start
  bool isRadiusCollider = false;
  engine::LayerMask blastMask = (1u << 0) | (1u << kPlayerLayer) | (1u << kEnemyLayer);
  engine::LayerMask initPosMask = 1u << 0;
  bool audioPlayed = false;
  bool triggered = false;
  bool detonated = false;
  engine::RaycastHit hitInit;                         // the ground found by AlignToGround
  engine::Ref<engine::MeshRenderer> myMesh, myMesh2;  // myMesh2's object may carry an animator
  float randomSpawnChance = 1;
  engine::Ref<engine::Text> diffuseTimerText;
  float diffuseTime = 5;  // seconds of aim still needed: more than 0, at most 600
  engine::Ref<kit::MinimapMarker> map;
  std::vector<engine::Ref<engine::Collider>> cols;  // switched off by a defusal
  engine::Ref<engine::MeshRenderer> red;            // the light, green once defused
  engine::Ref<engine::Animator> anim;               // optional: "Hostage" on defusal
  bool isDiffused = false;

  // Refuses a mine whose trigger nothing can ever enter.
  static void Check(const MineExplosion& mine, engine::LoadContext& ctx);

  void AlignToGround();
  engine::Routine Detonate();
  void StartDiffusing();
  void HideTimerText();
  void ApplyDamage(const kit::DamageInfo&) override {}
  void ApplyDamage(float) {}

  static void Describe(engine::TypeBuilder<MineExplosion>& t) {
    t.Field("impactEffects", &MineExplosion::impactEffects)
        .Field("explosionDamage", &MineExplosion::explosionDamage)
        .Field("damageDelay", &MineExplosion::damageDelay)
        .Field("blastForce", &MineExplosion::blastForce)
        .Field("explosionFX", &MineExplosion::explosionFX)
        .Field("beepFx", &MineExplosion::beepFx)
        .Field("isRadiusCollider", &MineExplosion::isRadiusCollider)
        .Field("blastMask", &MineExplosion::blastMask)
        .Field("initPosMask", &MineExplosion::initPosMask)
        .Field("myMesh", &MineExplosion::myMesh)
        .Field("myMesh2", &MineExplosion::myMesh2)
        .Field("randomSpawnChance", &MineExplosion::randomSpawnChance)
        .Field("diffuseTimerText", &MineExplosion::diffuseTimerText)
        .Field("diffuseTime", &MineExplosion::diffuseTime, 0.01f, 600.0f)
        .Field("map", &MineExplosion::map)
        .Field("cols", &MineExplosion::cols)
        .Field("red", &MineExplosion::red)
        .Field("anim", &MineExplosion::anim)
        .Check(&MineExplosion::Check)
        .Method("Detonate", &MineExplosion::Detonate)
        .Method("StartDiffusing", &MineExplosion::StartDiffusing)
        .Method("HideTimerText", &MineExplosion::HideTimerText)
        .Method("ApplyDamage", static_cast<void (MineExplosion::*)(float)>(&MineExplosion::ApplyDamage));
  }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  MineExplosion* MainMine() const;
  void Explode();
  void DamagePass();
  void Defused();

  long long lastDefusalFrame_ = -1;
};
