// A guided range lesson: shows its targets one at a time and completes the
// level `waitTimeForVictory` seconds after the last is shot down. The scene
// calls EnableTutorial to begin (the level's EnemyManager.onActivate, when
// play starts); each target in `targets` (a target's parent or the target
// itself) calls ShootDownTarget as it falls, whichever of them falls, so the
// lesson counts falls rather than insisting on an order. `lessons`[i] goes on
// the message line when step i begins (i falls so far); an entry past the
// last target is the closing line. Empty entries leave the line as it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ShootingTutorials : public engine::Component {
  ENGINE_TYPE(ShootingTutorials, engine::Component)
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<std::string> lessons;
  float waitTimeForVictory = 5;
  int index_ = 0;  // the target shown now

  void EnableTutorial();
  void ActiveTarget();
  void ShootDownTarget();

  static void Describe(engine::TypeBuilder<ShootingTutorials>& t) {
    t.Field("targets", &ShootingTutorials::targets)
        .Field("lessons", &ShootingTutorials::lessons)
        .Field("waitTimeForVictory", &ShootingTutorials::waitTimeForVictory, 0.0f, 60.0f)
        .Method("EnableTutorial", &ShootingTutorials::EnableTutorial)
        .Method("ActiveTarget", &ShootingTutorials::ActiveTarget)
        .Method("ShootDownTarget", &ShootingTutorials::ShootDownTarget);
  }

 protected:
  void Start() override;

 private:
  void ShowLesson() const;
};
