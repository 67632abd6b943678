// The one damage pass of every blast in the game: barrels, grenades and the
// game's mines. It finds what the sphere reaches, keeps what the centre can
// see (walls and crates shield, triggers do not), hurts each damageable thing
// once through kit::Damageable and pushes each rigid body once.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "kit/combat/PhysicsLayers.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace kit {

// Layers a blast searches by default: props, the player and NPCs.
inline constexpr std::uint32_t kBlastLayers = layers::kBlastLayers;

struct ExplosionSettings {
  engine::Vec3 center;
  float radius = 5.0f;    // metres: what the blast reaches and damages
  float damage = 100.0f;  // hit points at the centre
  bool falloff = true;    // true: falls linearly to 0 at `radius`; false: full damage anywhere inside
  float force = 15.0f;    // impulse per kilogram of the pushed body, at the centre
  float forceRadius = 0;  // metres the push reaches; 0 means `radius`
  float upwardsModifier = 3.0f;
  std::uint32_t layerMask = kBlastLayers;                   // what the blast searches
  std::uint32_t sightMask = engine::kDefaultRaycastLayers;  // what stands in the way
  engine::GameObject* source = nullptr;  // its own tree is neither hurt nor shields (good for this call)
  engine::Ref<engine::GameObject> attacker;
  bool fromPlayer = false;
};

// The designer's side of a blast, as a record in a barrel's or a grenade's fields:
//   "blast": {"radius": 5, "damage": 200, "force": 15, "layerMask": [0, 1, 11, 13]}
struct BlastConfig {
  float radius = 5.0f;
  float damage = 100.0f;
  bool falloff = true;
  float force = 15.0f;
  float upwardsModifier = 3.0f;
  engine::LayerMask layerMask = kBlastLayers;

  ExplosionSettings At(engine::Vec3 center, engine::GameObject* source) const {
    ExplosionSettings s;
    s.center = center;
    s.radius = radius;
    s.damage = damage;
    s.falloff = falloff;
    s.force = force;
    s.upwardsModifier = upwardsModifier;
    s.layerMask = layerMask;
    s.source = source;
    return s;
  }

  static void Describe(engine::TypeBuilder<BlastConfig>& t) {
    t.Field("radius", &BlastConfig::radius)
        .Field("damage", &BlastConfig::damage)
        .Field("falloff", &BlastConfig::falloff)
        .Field("force", &BlastConfig::force)
        .Field("upwardsModifier", &BlastConfig::upwardsModifier)
        .Field("layerMask", &BlastConfig::layerMask);
  }
};

struct ExplosionResult {
  int damaged = 0;  // Damageable components hurt
  int pushed = 0;   // rigid bodies pushed
};

class Explosion {
 public:
  static ExplosionResult Detonate(const ExplosionSettings& blast);

  // True when nothing but triggers, `source`'s own colliders or `target`'s
  // own object tree stands between `center` and the middle of `target`.
  static bool InSight(engine::Vec3 center, engine::Collider& target, engine::GameObject* source,
                      std::uint32_t sightMask);
};

}  // namespace kit
