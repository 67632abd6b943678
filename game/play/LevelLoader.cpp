#include "game/play/LevelLoader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/play/LevelEvents.h"
#include "game/profile/PlayerPrefsManager.h"

using Prefs = PlayerPrefsManager;

void LevelLoader::HideAllLevels() {
  for (auto& level : levels)
    if (level) level->SetActive(false);
}

void LevelLoader::Start() {
  const int map = Prefs::GetStoredMap();
  const int number = testingGame ? testLevelNumber : play::StoredLevelNumber(map);
  if (!Playable(map, number)) {
    BackToLevelSelection(map, number);
    return;
  }
  levels[static_cast<size_t>(number - 1)]->SetActive(true);
  if (navMeshSurface) navMeshSurface->Build();
  play::ReportLevelEvent("level_start_");
}

bool LevelLoader::Playable(int map, int number) const {
  if (!testingGame && map != 1 && map != 2) return false;
  if (number < 1 || number > static_cast<int>(levels.size()) || !levels[static_cast<size_t>(number - 1)])
    return false;
  if (!gameData || (map != 1 && map != 2)) return true;  // nothing to check the rows against
  const auto& objectives = map == 1 ? gameData->levelObjectives_StoryOne : gameData->levelObjectives_StoryTwo;
  const auto& cash = map == 1 ? gameData->levelCash_StoryOne : gameData->levelCash_StoryTwo;
  return GameData::At(objectives, number - 1) && GameData::At(cash, number - 1);
}

void LevelLoader::BackToLevelSelection(int map, int number) {
  // A warning, not an error: besides an old or edited profile, a new player who
  // picks a weapon before any level comes here, and level selection is the
  // right place for them.
  engine::Log::Warning("LevelLoader: campaign " + std::to_string(map) + " has no level " +
                       std::to_string(number) + "; back to level selection");
  Prefs::SetNext(kLevelSelectionScreen);
  engine::SceneManager::LoadScene(kMenuScene);
}
