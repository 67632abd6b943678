// One level's own settings, on the root of its level tree: the time limit,
// the cut scene, the minimap and the player's spawn marker. When the loader
// activates the tree, the level hides its spawn marker and hands itself to the
// scene's GameStateManager, which starts the level from these values.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class LevelManager : public engine::Component {
  ENGINE_TYPE(LevelManager, engine::Component)
 public:
  bool useTime = true;
  float seconds = 59;  // 0 to 60, added to the minutes
  float minutes = 0;   // whole minutes, 0 to 600; a limit of 0 minutes and 0 seconds is none
  bool haveCutScene = false;
  bool mustWatch = false;
  engine::Ref<engine::GameObject> storyPath;
  engine::Ref<engine::GameObject> storyCamera;
  int cutSceneSkipTime = 4;  // whole seconds before the skip button is offered
  std::vector<engine::Ref<engine::GameObject>> cutSceneObjects;
  bool useMinimap = false;
  engine::Ref<engine::GameObject> playerInsPos;

  // True when the level has a time limit to play against.
  bool TimeLimited() const { return useTime && (minutes > 0 || seconds > 0); }
  // Hides the cut scene's camera, path and objects.
  void CutSceneCompleted();

  static void Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("useTime", &LevelManager::useTime)
        .Field("seconds", &LevelManager::seconds, 0.0f, 60.0f)
        .Field("minutes", &LevelManager::minutes, 0.0f, 600.0f)
        .Field("haveCutScene", &LevelManager::haveCutScene)
        .Field("mustWatch", &LevelManager::mustWatch)
        .Field("storyPath", &LevelManager::storyPath)
        .Field("storyCamera", &LevelManager::storyCamera)
        .Field("cutSceneSkipTime", &LevelManager::cutSceneSkipTime, 0, 3600)
        .Field("cutSceneObjects", &LevelManager::cutSceneObjects)
        .Field("useMinimap", &LevelManager::useMinimap)
        .Field("playerInsPos", &LevelManager::playerInsPos)
        .Method("CutSceneCompleted", &LevelManager::CutSceneCompleted);
  }

 protected:
  void Start() override;
};
