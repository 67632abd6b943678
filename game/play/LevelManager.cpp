/*
 * Passes this level to the controller at start and later switches off its cut scene; unset
 * references and empty list entries are skipped.
 */
#include "game/play/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/play/GameStateManager.h"

void LevelManager::Start() {
  if (playerInsPos) playerInsPos->SetActive(false);
  if (auto* controller = GameStateManager::instance()) controller->SetCurrentLevelObjective(this);
}

void LevelManager::CutSceneCompleted() {
  if (storyPath) storyPath->SetActive(false);
  if (storyCamera) storyCamera->SetActive(false);
  for (auto& object : cutSceneObjects)
    if (object) object->SetActive(false);
}
