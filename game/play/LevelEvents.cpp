/*
 * Reads the campaign and its level from the stored profile and turns them into one analytics
 * event.
 */
#include "game/play/LevelEvents.h"

#include "game/profile/PlayerPrefsManager.h"
#include "kit/platform/Analytics.h"

namespace play {

int StoredLevelNumber(int map) {
  if (map == 1) return PlayerPrefsManager::GetCurrentLevelOfStoryOne();
  if (map == 2) return PlayerPrefsManager::GetCurrentLevelOfStoryTwo();
  return 0;
}

void ReportLevelEvent(const std::string& prefix) {
  auto* analytics = kit::Analytics::instance();
  const int map = PlayerPrefsManager::GetMap();
  // Without the campaign test, a map of 3 would be reported with level_index 0.
  if (!analytics || (map != 1 && map != 2)) return;
  analytics->LogEvent(prefix + std::to_string(map), "level_index", std::to_string(StoredLevelNumber(map)));
}

}  // namespace play
