// The soldier's rifle: while its brain stands in Attack (the player seen and
// in range) it fires bursts of `burstMin`..`burstMax` shots `shotInterval`
// apart, with a pause of `pauseMin`..`pauseMax` between bursts. Each shot is
// a physics ray from the muzzle towards where the middle of the player was
// `aimDelay` seconds before (the soldier's reaction), thrown off by a random
// angle within the aim spread: cover between them stops it, a player who
// keeps moving is missed more often than one standing still. A shot that meets something
// damageable (the player, a barrel) deals `damageMin`..`damageMax`.
// The stored "GameDifficulty" scales spread and damage (see NpcDifficulty);
// it is read whenever the attack is switched on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiEvent.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/npc/NpcDifficulty.h"

namespace kit {

class NpcBrain;
class NpcGunfire;

class NpcAttack : public engine::Component {
  ENGINE_TYPE(NpcAttack, engine::Component)
 public:
  int burstMin = 3;
  int burstMax = 6;
  float shotInterval = 0.12f;  // seconds
  float pauseMin = 0.8f;       // seconds between bursts
  float pauseMax = 1.6f;
  float damageMin = 5.0f;  // per hit, at medium difficulty
  float damageMax = 10.0f;
  float spread = 4.0f;         // degrees off the aim line at most, at medium difficulty
  float aimDelay = 0.25f;      // seconds the aim trails the player
  float range = 60.0f;         // metres
  float muzzleHeight = 1.45f;  // metres above the object's origin
  int shotMask = static_cast<int>(layers::kNpcRayMask);  // all but NPCs
  engine::UiEvent<> onShot;                              // each shot fired (its effects: NpcGunfire)

  const NpcDifficulty& difficulty() const { return difficulty_; }
  int shotsFired() const { return shotsFired_; }
  int hits() const { return hits_; }

  // One shot at the player now, burst or not; true when it hit something damageable.
  bool Fire();

  static void Describe(engine::TypeBuilder<NpcAttack>& t) {
    t.Field("burstMin", &NpcAttack::burstMin)
        .Field("burstMax", &NpcAttack::burstMax)
        .Field("shotInterval", &NpcAttack::shotInterval)
        .Field("pauseMin", &NpcAttack::pauseMin)
        .Field("pauseMax", &NpcAttack::pauseMax)
        .Field("damageMin", &NpcAttack::damageMin)
        .Field("damageMax", &NpcAttack::damageMax)
        .Field("spread", &NpcAttack::spread)
        .Field("aimDelay", &NpcAttack::aimDelay)
        .Field("range", &NpcAttack::range)
        .Field("muzzleHeight", &NpcAttack::muzzleHeight)
        .Field("shotMask", &NpcAttack::shotMask)
        .Field("onShot", &NpcAttack::onShot);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  NpcBrain* Brain() const;
  NpcGunfire* Gunfire() const;
  bool Engaged() const;
  engine::Vec3 Scatter(engine::Vec3 direction) const;
  // Keeps where the player has been over the last `aimDelay` seconds.
  void TrackPlayer(NpcBrain& brain);
  // Where the player was `aimDelay` seconds ago (as far back as is known).
  engine::Vec3 DelayedAimPoint(NpcBrain& brain) const;

  struct Sighting {
    float time;
    engine::Vec3 point;
  };

  mutable engine::Ref<NpcBrain> brain_;  // found at first use
  mutable engine::Ref<NpcGunfire> gunfire_;
  mutable bool gunfireSought_ = false;  // a soldier without effects is looked at once only
  NpcDifficulty difficulty_;
  std::vector<Sighting> trail_;  // oldest first; a vector keeps its room from frame to frame
  std::size_t oldest_ = 0;       // the first of trail_ still kept; those before it are dropped
  float cooldown_ = 0;           // seconds to the next shot
  int shotsLeft_ = 0;            // in the current burst
  int shotsFired_ = 0;
  int hits_ = 0;
};

}  // namespace kit
