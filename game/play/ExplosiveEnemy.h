// On every mission object that counts as an explosive for the victory rules:
// barrels, mines, bomb sites and the parents of range targets. Registers the
// object with the scene's EnemyManager at its start and reports it when the
// object is destroyed (a barrel that blew up). Mines, bomb sites and targets
// also report themselves when they explode, are defused, planted or fall.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ExplosiveEnemy : public engine::Component {
  ENGINE_TYPE(ExplosiveEnemy, engine::Component)
 public:
  // What the object is; nothing reads it. (Not named Type: every component
  // answers Type() with its run-time type.)
  enum class ExplosiveType { Barrel, Mine };
  friend constexpr int EnumCount(ExplosiveType) { return 2; }

  ExplosiveType type = ExplosiveType::Barrel;

  // In content "explosiveType": a component's "type" key names the component.
  static void Describe(engine::TypeBuilder<ExplosiveEnemy>& t) {
    t.Field("explosiveType", &ExplosiveEnemy::type);
  }

 protected:
  void Start() override;
  void OnDestroy() override;
};
