// The character showcase. It opens on the stored character; buying stores
// ownership and cash together; selecting stores "CurrentlySelectedPlayer" and
// returns to the previous screen, except that the Commander (character 4)
// needs campaign-1 level 10 chosen first. Hiding the screen hides the models.
#pragma once

#include <array>

#include "game/menus/ShopScreen.h"

class CharacterSelection : public ShopScreen {
  ENGINE_TYPE(CharacterSelection, ShopScreen)
 public:
  struct Stats {
    float accuracy, health, damage, armor;
  };
  // Stat bars by character index; other characters leave the bars as they were.
  static constexpr std::array<Stats, 4> kStats = {{{0.5f, 0.6f, 0.55f, 0.6f},
                                                   {0.6f, 0.7f, 0.65f, 0.7f},
                                                   {0.7f, 0.8f, 0.8f, 0.75f},
                                                   {0.8f, 1.0f, 0.9f, 0.9f}}};
  static constexpr int kCommander = 4;
  static constexpr int kCommanderLevel = 10;
  static constexpr const char* kCommanderMessage =
      "You need to Play 10 levels of Story 1 to play with this character.";

  std::vector<engine::Ref<engine::GameObject>> charNames;
  engine::Ref<engine::Image> accuracySlider, HealthSlider, damageSlider, armorSlider;

  void SelectCharacter();
  void YesCharacterSelectionReward() { GoogleRewardPlayer(); }
  void NoCharacterSelectionReward() { NoReward(); }

  static void Describe(engine::TypeBuilder<CharacterSelection>& t);

 protected:
  const std::vector<int>& Prices() const override { return gameData->characterPrices; }
  bool IsOwned(int index) const override;
  void StoreOwned(int index) override;
  void ShowStats(int index) override;
  int FirstIndex() const override;
  std::string Greeting() const override;
  int VideoPurpose() const override { return AdsManager::kCharacterSelection; }
  void ShowModel(int index, bool shown) override;
  void OnDisable() override { HideAllCharacters(); }
};
