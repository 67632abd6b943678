// The designer's per-level tables: objective texts, rewards, experience and
// energy figures of both campaigns, the player template and the shop prices.
// Read-only at run time; every reader holds a `gameData` reference to the one
// asset. Level arrays are indexed from 0 (level number minus 1); prices share
// their index with the "UnlockGun"/"UnlockCharacter" ownership keys.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

class GameData : public engine::DataAsset {
  ENGINE_TYPE(GameData, engine::DataAsset)
 public:
  std::vector<std::string> levelObjectives_StoryOne;
  std::vector<std::string> levelObjectives_StoryTwo;
  std::vector<std::string> levelHints_StoryOne;  // not shown anywhere yet
  std::vector<std::string> levelHints_StoryTwo;
  std::vector<int> levelCash_StoryOne;
  std::vector<int> levelCash_StoryTwo;
  std::vector<int> levelExperience_StoryOne;  // display only
  std::vector<int> levelExperience_StoryTwo;
  std::vector<int> energyCostOfLevel_StoryOne;
  std::vector<int> energyCostOfLevel_StoryTwo;
  std::shared_ptr<const engine::Template> playerPrefab;
  std::vector<int> characterPrices;
  std::vector<int> gunPrice;

  // What a price, a reward or a cost may be: nothing up to a figure no balance
  // needs to pass. A negative price would pay the buyer, a negative reward
  // take cash from the winner, a negative energy cost give energy.
  static constexpr int kMinPrice = 0;
  static constexpr int kMaxPrice = 1'000'000;

  // Bounds-checked reads for indices that come from the profile or a screen:
  // an entry without data reads as empty rather than past the array.
  template <typename T>
  static std::optional<T> At(const std::vector<T>& values, int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
    return values[static_cast<size_t>(index)];
  }

  // The objective text of level `index` (from 0) of campaign `map` (1 or 2);
  // empty for another campaign or a level without one.
  std::optional<std::string> Objective(int map, int index) const {
    if (map != 1 && map != 2) return std::nullopt;
    return At(map == 1 ? levelObjectives_StoryOne : levelObjectives_StoryTwo, index);
  }

  static void Describe(engine::TypeBuilder<GameData>& t) {
    t.Field("levelObjectives_StoryOne", &GameData::levelObjectives_StoryOne)
        .Field("levelObjectives_StoryTwo", &GameData::levelObjectives_StoryTwo)
        .Field("levelHints_StoryOne", &GameData::levelHints_StoryOne)
        .Field("levelHints_StoryTwo", &GameData::levelHints_StoryTwo)
        .Field("levelCash_StoryOne", &GameData::levelCash_StoryOne, kMinPrice, kMaxPrice)
        .Field("levelCash_StoryTwo", &GameData::levelCash_StoryTwo, kMinPrice, kMaxPrice)
        .Field("levelExperience_StoryOne", &GameData::levelExperience_StoryOne, kMinPrice, kMaxPrice)
        .Field("levelExperience_StoryTwo", &GameData::levelExperience_StoryTwo, kMinPrice, kMaxPrice)
        .Field("energyCostOfLevel_StoryOne", &GameData::energyCostOfLevel_StoryOne, kMinPrice, kMaxPrice)
        .Field("energyCostOfLevel_StoryTwo", &GameData::energyCostOfLevel_StoryTwo, kMinPrice, kMaxPrice)
        .Field("playerPrefab", &GameData::playerPrefab)
        .Field("characterPrices", &GameData::characterPrices, kMinPrice, kMaxPrice)
        .Field("gunPrice", &GameData::gunPrice, kMinPrice, kMaxPrice);
  }
};
