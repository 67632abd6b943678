// What a hit or a blast looks like: pooled effect objects chosen by the
// surface tag of what was hit. Every index is a registry index of
// `objectPool`; -1 shows nothing. Tags without a row of their own use
// `defaultSurface`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "kit/effects/ObjectPool.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace kit {

struct SurfaceEffects {
  std::string tag;       // e.g. "Flesh", "Metal", "Water"; ignored for the default row
  int impact = -1;       // puff, sparks, blood, splash
  int meleeImpact = -1;  // a blade's hit; -1 uses `impact`
  int mark = -1;         // bullet hole left on the surface
  int meleeMark = -1;    // a blade's cut; -1 leaves none

  static void Describe(engine::TypeBuilder<SurfaceEffects>& t) {
    t.Field("tag", &SurfaceEffects::tag)
        .Field("impact", &SurfaceEffects::impact)
        .Field("meleeImpact", &SurfaceEffects::meleeImpact)
        .Field("mark", &SurfaceEffects::mark)
        .Field("meleeMark", &SurfaceEffects::meleeMark);
  }
};

class ImpactEffects : public engine::Component {
  ENGINE_TYPE(ImpactEffects, engine::Component)
 public:
  static constexpr const char* kWaterTag = "Water";
  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<ObjectPool> objectPool;  // the scene's first pool when unset
  int explosion = -1;
  int tracer = -1;
  int npcTracer = -1;  // NPCs' tracers; -1 uses `tracer`
  SurfaceEffects defaultSurface;
  std::vector<SurfaceEffects> surfaces;
  float markOffset = 0.01f;  // metres off the surface, so the mark is not inside it

  // Each returns the effect object it showed, or null when it showed none.
  engine::GameObject* ExplosionEffect(engine::Vec3 position);
  // An NPC's shot at the player shows nothing on the player's own body.
  engine::GameObject* ImpactEffect(engine::Collider* collider, engine::Vec3 point, bool npcAttack,
                                   bool meleeAttack, engine::Vec3 normal);
  // Marks stay on static surfaces only: a mark on a moving body would float in the air.
  engine::GameObject* BulletMark(const engine::RaycastHit& hit, bool meleeAttack);
  // A streak that appears `distance` ahead of `start` (`swimDistance` when
  // `start` is under water) and flies on along `direction`.
  engine::GameObject* BulletTracer(engine::Vec3 direction, engine::Vec3 start, float distance,
                                   float swimDistance, bool fromPlayer);

  static void Describe(engine::TypeBuilder<ImpactEffects>& t) {
    t.Field("objectPool", &ImpactEffects::objectPool)
        .Field("explosion", &ImpactEffects::explosion)
        .Field("tracer", &ImpactEffects::tracer)
        .Field("npcTracer", &ImpactEffects::npcTracer)
        .Field("defaultSurface", &ImpactEffects::defaultSurface)
        .Field("surfaces", &ImpactEffects::surfaces)
        .Field("markOffset", &ImpactEffects::markOffset);
  }

 private:
  const SurfaceEffects& SurfaceFor(const std::string& tag) const;
  ObjectPool* Pool();
  engine::GameObject* Show(int index, engine::Vec3 position, engine::Quat rotation);
};

}  // namespace kit
