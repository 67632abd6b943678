// A pop-up target of the shooting range (see templates/play/missions/
// RangeTarget.json). Three objects: a parent carrying ExplosiveEnemy (so the
// target counts as an explosive of the victory rules), its first child with
// this component, the target's collider (tagged "Wood") and an animator, and
// that child's first child with the minimap marker. The weapon calls
// OnBulletHit for each shot that hits; after 5 to 9 hits (drawn at creation)
// the target falls over, leaves its shooting point and reports its parent to
// the enemy manager. `onFall` then runs the designer's calls and listeners
// (the range lesson counts falls through it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiEvent.h"

class ShootingPoint;

class Target : public engine::Component {
  ENGINE_TYPE(Target, engine::Component)
 public:
  static constexpr int kFewestHits = 5;
  static constexpr int kMostHits = 9;

  engine::Ref<ShootingPoint> shootingPoint;
  int hitCount = kFewestHits;  // hits still needed
  engine::Ref<engine::GameObject> map;
  bool check = false;  // fallen
  engine::UiEvent<> onFall;

  void OnBulletHit();
  void ActiveMap();
  void HideMap();

  static void Describe(engine::TypeBuilder<Target>& t);

 protected:
  void Awake() override;
};
