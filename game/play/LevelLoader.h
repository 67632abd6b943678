// Activates the one level tree of the campaign scene that the profile (or the
// designer's test switch) names, builds the navigation mesh for it, and
// reports the level's start. A stored campaign other than 1 or 2, or a stored
// level with no tree or no data row (an old or edited profile), is logged and
// sends the player back to level selection instead of leaving an empty scene.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/profile/GameData.h"
#include "kit/nav/NavMeshSurface.h"

class LevelLoader : public engine::Component {
  ENGINE_TYPE(LevelLoader, engine::Component)
 public:
  static constexpr const char* kMenuScene = "Menus";
  static constexpr int kLevelSelectionScreen = 2;  // "Next" value opening level selection

  std::vector<engine::Ref<engine::GameObject>> levels;  // element i is level i + 1
  bool testingGame = false;
  int testLevelNumber = 1;
  int levelToLoad = 0, mapNumber = 0;               // kept for the scene files; nothing reads them
  std::shared_ptr<const GameData> gameData;         // the rows a level needs
  engine::Ref<kit::NavMeshSurface> navMeshSurface;  // built once the level's tree is active

  void HideAllLevels();

  static void Describe(engine::TypeBuilder<LevelLoader>& t) {
    t.Field("levels", &LevelLoader::levels)
        .Field("testingGame", &LevelLoader::testingGame)
        .Field("testLevelNumber", &LevelLoader::testLevelNumber)
        .Field("levelToLoad", &LevelLoader::levelToLoad)
        .Field("mapNumber", &LevelLoader::mapNumber)
        .Field("gameData", &LevelLoader::gameData)
        .Field("navMeshSurface", &LevelLoader::navMeshSurface)
        .Method("HideAllLevels", &LevelLoader::HideAllLevels);
  }

 protected:
  void Awake() override { HideAllLevels(); }
  void Start() override;

 private:
  // True when level `number` of campaign `map` has a tree and its data rows.
  bool Playable(int map, int number) const;
  void BackToLevelSelection(int map, int number);
};
