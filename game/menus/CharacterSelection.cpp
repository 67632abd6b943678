/*
 * Fills in the character-specific steps of the ShopScreen showcase: where ownership is stored,
 * which character opens first, what the stat bars show and how a choice is kept. Browsing moves
 * the inherited currentIndex, and SelectCharacter turns that index into the stored selection.
 * Ownership and selection live in PlayerPrefsManager, not in this object.
 */
#include "game/menus/CharacterSelection.h"

#include "game/menus/MenuCommon.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;
using engine::Ref;

// Own binds members inherited from ShopScreen under this screen's own field names, so the shared
// models list is registered here as "characters".
void CharacterSelection::Describe(engine::TypeBuilder<CharacterSelection>& t) {
  DescribeShared(t);
  t.Field("currentCharacterIndex", Own<CharacterSelection>(&ShopScreen::currentIndex))
      .Field("charCamera", Own<CharacterSelection>(&ShopScreen::showcaseCamera))
      .Field("charCameraIns", Own<CharacterSelection>(&ShopScreen::cameraIns))
      .Field("charCameraViewPos", Own<CharacterSelection>(&ShopScreen::cameraViewPos))
      .Field("characters", Own<CharacterSelection>(&ShopScreen::models))
      .Field("charNames", &CharacterSelection::charNames)
      .Field("characterPriceText", Own<CharacterSelection>(&ShopScreen::priceText))
      .Field("accuracySlider", &CharacterSelection::accuracySlider)
      .Field("HealthSlider", &CharacterSelection::HealthSlider)
      .Field("damageSlider", &CharacterSelection::damageSlider)
      .Field("armorSlider", &CharacterSelection::armorSlider)
      .Method("SelectCharacter", &CharacterSelection::SelectCharacter)
      .Method("YesCharacterSelectionReward", &CharacterSelection::YesCharacterSelectionReward)
      .Method("NoCharacterSelectionReward", &CharacterSelection::NoCharacterSelectionReward);
}

bool CharacterSelection::IsOwned(int index) const { return P::IsYes(P::GetUnlockCharacter(index)); }

void CharacterSelection::StoreOwned(int index) { P::SetUnlockCharacter(index, P::kYes); }

int CharacterSelection::FirstIndex() const { return P::GetCurrentlySelectedCharacter(); }

// The name label follows its model. charNames may be shorter than the models list or hold empty
// entries; those characters simply show no label.
void CharacterSelection::ShowModel(int index, bool shown) {
  ShopScreen::ShowModel(index, shown);
  if (index >= 0 && index < static_cast<int>(charNames.size()))
    if (const auto& label = charNames[static_cast<size_t>(index)]) label->SetActive(shown);
}

// The table covers indices 0 to 3, so the Commander at 4 returns here and the bars keep the
// previous character's values.
void CharacterSelection::ShowStats(int index) {
  if (index < 0 || index >= static_cast<int>(kStats.size())) return;
  const Stats& s = kStats[static_cast<size_t>(index)];
  menus::Fill(accuracySlider, s.accuracy);
  menus::Fill(HealthSlider, s.health);
  menus::Fill(damageSlider, s.damage);
  menus::Fill(armorSlider, s.armor);
}

std::string CharacterSelection::Greeting() const {
  return "Hello " + P::GetPlayerName() + " ! Here you can Select your Character.";
}

void CharacterSelection::SelectCharacter() {
  menus::PlayClick(buttonAudioSource);
  // The test reads the stored campaign-1 level: 9 shows the message and stays on this screen, 10
  // goes on to store the choice.
  if (currentIndex == kCommander && P::GetCurrentLevelOfStoryOne() < kCommanderLevel) {
    if (infoDialoge) infoDialoge->ShowInformation(kCommanderMessage);
    return;
  }
  P::SetCurrentlySelectedCharacter(currentIndex);
  GoToPreviousScreen();
}
