// A firing position of the shooting range: while the player stands in its
// trigger zone (layer 2, see templates/play/missions/ShootingPoint.json) its
// standing targets are shown, and entering it shows every standing target of
// the scene on the minimap. Fallen targets leave the list and stay as they lie.
// With `targets` left empty, the point takes the targets placed under it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/EnemyManager.h"

class ShootingPoint : public engine::Component {
  ENGINE_TYPE(ShootingPoint, engine::Component)
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;  // the targets' parent objects
  engine::Ref<EnemyManager> enemyMan;                    // the scene's when unset

  void RemoveTargets(engine::GameObject* g);

  static void Describe(engine::TypeBuilder<ShootingPoint>& t) {
    t.Field("targets", &ShootingPoint::targets).Field("enemyMan", &ShootingPoint::enemyMan);
  }

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ShowTargets(bool shown);
};
