/*
 * Steps through the targets by counting falls in `index_`, which selects both the target to show
 * and the lesson line.
 */
#include "game/play/ShootingTutorials.h"

#include "engine/core/GameObject.h"
#include "game/play/GameStateManager.h"
#include "game/play/Target.h"

void ShootingTutorials::Start() {
  for (const auto& object : targets) {
    Target* target = object ? object->GetComponentInChildren<Target>(true) : nullptr;
    if (!target) continue;
    // The listener holds a checked reference, so a fall after this component is destroyed does
    // nothing.
    engine::Ref<ShootingTutorials> self(this);
    target->onFall.AddListener([self] {
      if (self) self->ShootDownTarget();
    });
  }
}

void ShootingTutorials::EnableTutorial() {
  ShowLesson();
  ActiveTarget();
}

void ShootingTutorials::ActiveTarget() {
  if (index_ >= 0 && index_ < static_cast<int>(targets.size()) && targets[index_])
    targets[index_]->SetActive(true);
}

void ShootingTutorials::ShootDownTarget() {
  // With three targets, falls take `index_` to 1, 2 and 3; at 3 the closing lesson is shown, no
  // target is left and the level completes.
  ++index_;
  ShowLesson();
  if (index_ < static_cast<int>(targets.size())) {
    ActiveTarget();
    return;
  }
  if (GameStateManager* game = GameStateManager::instance()) game->LevelCompleted(waitTimeForVictory);
}

void ShootingTutorials::ShowLesson() const {
  if (index_ < 0 || index_ >= static_cast<int>(lessons.size()) || lessons[index_].empty()) return;
  if (GameStateManager* game = GameStateManager::instance()) game->SetObjectiveInGameplay(lessons[index_]);
}
