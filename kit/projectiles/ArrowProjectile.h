// An arrow or bolt: a pooled physics body launched by the weapon. Each fixed
// step it looks ahead along its velocity (so it cannot pass through a thin
// target between steps); on a hit it hurts the nearest Damageable up the hit
// object's tree (a hit zone, for head shots), hands its momentum to a hit
// body, shows the impact effect and sticks: in a moving thing it rides along,
// in the world it stays put. It goes back to the pool `stuckLifetime` after
// sticking, or `flightLifetime` after launch if it never hits.
//
// Its collider should be a trigger: the look-ahead does the hitting, so the
// arrow never bounces off what it should pierce.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/LayerMask.h"

namespace engine {
struct RaycastHit;
}

namespace kit {

class ArrowProjectile : public engine::Component {
  ENGINE_TYPE(ArrowProjectile, engine::Component)
 public:
  float damage = 40.0f;       // hit points of an undrawn shot
  float damageAdd = 60.0f;    // added at full draw
  float tipOffset = 0.4f;     // metres from the object's origin to the tip
  float penetration = 0.15f;  // metres the tip sinks in at full draw
  float stuckLifetime = 10.0f;
  float flightLifetime = 10.0f;
  engine::LayerMask hitMask = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> model;  // hidden for `visibleDelay` after launch

  // Set by the weapon before Initialize.
  float damageAddAmt = 0;  // the part of damageAdd this shot earned (draw x damageAdd)
  float velFactor = 1;     // draw strength, 0 to 1
  float visibleDelay = 0;  // seconds the model stays hidden (keeps it out of the camera's face)
  bool fromPlayer = true;
  engine::Ref<engine::GameObject> shooter;  // never hit; the object tagged "Player" when unset

  void Initialize();
  bool stuck() const { return stuck_; }

  static void Describe(engine::TypeBuilder<ArrowProjectile>& t) {
    t.Field("damage", &ArrowProjectile::damage)
        .Field("damageAdd", &ArrowProjectile::damageAdd)
        .Field("tipOffset", &ArrowProjectile::tipOffset)
        .Field("penetration", &ArrowProjectile::penetration)
        .Field("stuckLifetime", &ArrowProjectile::stuckLifetime)
        .Field("flightLifetime", &ArrowProjectile::flightLifetime)
        .Field("hitMask", &ArrowProjectile::hitMask)
        .Field("model", &ArrowProjectile::model)
        .Method("Initialize", &ArrowProjectile::Initialize);
  }

 protected:
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // Back to a fresh arrow in flight.
  void Rearm();
  bool Ignores(const engine::RaycastHit& hit) const;
  void Strike(const engine::RaycastHit& hit, engine::Vec3 velocity);
  void Stick(const engine::RaycastHit& hit, engine::Vec3 direction);

  engine::Vec3 launchPosition_;
  float age_ = 0;
  bool stuck_ = false;
};

}  // namespace kit
