/*
 * Fills the level selection panel from one row of the game data. The mission number is written
 * first and needs no data; the campaign then picks a set of tables, and the same index reads each
 * of them. Rows that are missing become empty text, which also clears what the previous level
 * showed.
 */
#include "game/play/LevelObjective.h"

#include <string>

#include "game/profile/PlayerPrefsManager.h"

namespace {
// Holds references, not copies, so it must not outlive the GameData it was built from.
struct CampaignTables {
  const std::vector<std::string>& objectives;
  const std::vector<int>& experience;
  const std::vector<int>& cash;
  const std::vector<int>& energy;
};

// The label is dropped along with a missing value, so no bare "Reward " is left on screen.
std::string Figure(const std::string& label, const std::vector<int>& values, int index) {
  auto value = GameData::At(values, index);
  return value ? label + std::to_string(*value) : std::string();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void LevelObjective::SetObjectiveIndex(int index) {
  counter = index;
  // Widened before adding 1, since the largest int would overflow; index 0 gives "Mission No. 1".
  SetText(missionCounterText, "Mission No. " + std::to_string(static_cast<long long>(index) + 1));
  if (!gameData) return;
  const int map = PlayerPrefsManager::GetMap();
  if (map != 1 && map != 2) return;
  const GameData& d = *gameData;
  const CampaignTables tables = map == 1
                                    ? CampaignTables{d.levelObjectives_StoryOne, d.levelExperience_StoryOne,
                                                     d.levelCash_StoryOne, d.energyCostOfLevel_StoryOne}
                                    : CampaignTables{d.levelObjectives_StoryTwo, d.levelExperience_StoryTwo,
                                                     d.levelCash_StoryTwo, d.energyCostOfLevel_StoryTwo};
  if (objectiveText)
    objectiveText->StartTyping(GameData::At(tables.objectives, index).value_or(""), kTypingDelay);
  SetText(expText, Figure("Exp +", tables.experience, index));
  SetText(levelCashText, Figure("Reward ", tables.cash, index));
  SetText(energyCost, Figure("", tables.energy, index));
}

void LevelObjective::StopTexting() {
  if (objectiveText) objectiveText->Stop();
}
