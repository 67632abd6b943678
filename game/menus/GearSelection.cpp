/*
 * Supplies the weapon-specific steps of the ShopScreen showcase and, through CampaignSceneLoad,
 * the step from menu to play. The inherited currentIndex is the weapon on show; SelectCharacter
 * stores it and starts the scene load for the stored map. Ownership is read from and written to
 * PlayerPrefsManager.
 */
#include "game/menus/GearSelection.h"

#include "game/menus/MenuCommon.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;
using engine::Ref;

// Both bases register their own fields first; the inherited showcase members are then bound under
// weapon names, such as models as "guns".
void GearSelection::Describe(engine::TypeBuilder<GearSelection>& t) {
  DescribeShared(t);
  CampaignSceneLoad::Describe(t);
  t.Field("currentGunIndex", Own<GearSelection>(&ShopScreen::currentIndex))
      .Field("gunCamera", Own<GearSelection>(&ShopScreen::showcaseCamera))
      .Field("gunCameraIns", Own<GearSelection>(&ShopScreen::cameraIns))
      .Field("gunCameraViewPos", Own<GearSelection>(&ShopScreen::cameraViewPos))
      .Field("guns", Own<GearSelection>(&ShopScreen::models))
      .Field("gunPriceText", Own<GearSelection>(&ShopScreen::priceText))
      .Field("damageImg", &GearSelection::damageImg)
      .Field("accuracyImg", &GearSelection::accuracyImg)
      .Field("fireRateImg", &GearSelection::fireRateImg)
      .Field("rangeImg", &GearSelection::rangeImg)
      .Field("ammoImg", &GearSelection::ammoImg)

      .Method("SelectCharacter", &GearSelection::SelectCharacter)
      .Method("SelectSkin", &GearSelection::SelectSkin)
      .Method("YesGunSelectionReward", &GearSelection::YesGunSelectionReward)
      .Method("NoGunSelectionReward", &GearSelection::NoGunSelectionReward);
}

bool GearSelection::IsOwned(int index) const { return P::IsYes(P::GetUnlockGun(index)); }

void GearSelection::StoreOwned(int index) { P::SetUnlockGun(index, P::kYes); }

// Weapon indices 0 to 5 have a row; past that the bars keep their last values.
void GearSelection::ShowStats(int index) {
  if (index < 0 || index >= static_cast<int>(kStats.size())) return;
  const Stats& s = kStats[static_cast<size_t>(index)];
  menus::Fill(damageImg, s.damage);
  menus::Fill(accuracyImg, s.accuracy);
  menus::Fill(ammoImg, s.ammo);
}

std::string GearSelection::Greeting() const {
  return P::GetPlayerName() + " ! Here you can Grab your favourite Weapon";
}

// Stores the weapon on show before looking at the map, so the choice is kept even when no scene
// load follows. Maps 1 and 2 load the scene SceneOf gives.
void GearSelection::SelectCharacter() {
  menus::PlayClick(buttonAudioSource);
  P::SetCurrentlySelectedGun(currentIndex);
  const int map = P::GetMap();
  if (map != 1 && map != 2) return;  // the weapon is kept; no campaign to load
  StartRoutine("LoadTheLevel", LoadShowingProgress(SceneOf(map)));
}

// The argument plays no part: the models are hidden and the one at currentIndex is shown again.
void GearSelection::SelectSkin(int) {
  HideAllCharacters();
  ShowModel(currentIndex, true);
}
