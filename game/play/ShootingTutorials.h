// A guided range lesson: shows its targets one at a time and completes the
// level `waitTimeForVictory` seconds after the last is shot down. The scene
// calls EnableTutorial to begin and ShootDownTarget when the shown target
// falls (for instance from the target's fall animation).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ShootingTutorials : public engine::Component {
  ENGINE_TYPE(ShootingTutorials, engine::Component)
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  float waitTimeForVictory = 5;
  int index_ = 0;  // the target shown now

  void EnableTutorial() { ActiveTarget(); }
  void ActiveTarget();
  void ShootDownTarget();

  static void Describe(engine::TypeBuilder<ShootingTutorials>& t) {
    t.Field("targets", &ShootingTutorials::targets)
        .Field("waitTimeForVictory", &ShootingTutorials::waitTimeForVictory)
        .Method("EnableTutorial", &ShootingTutorials::EnableTutorial)
        .Method("ActiveTarget", &ShootingTutorials::ActiveTarget)
        .Method("ShootDownTarget", &ShootingTutorials::ShootDownTarget);
  }
};
