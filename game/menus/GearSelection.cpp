/*
 * Fits the shared shop screen out for weapons: ownership, stat bars, greeting and the step into
 * play. Damage, accuracy and ammo come from the fixed table in the class, while fire rate and
 * range are read once from the weapon templates and scaled against the best in the shop. Selecting
 * stores the weapon first and then starts the campaign's scene load as a routine.
 */
#include "game/menus/GearSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/weapons/WeaponBehavior.h"

using P = PlayerPrefsManager;
using engine::Ref;

void GearSelection::Describe(engine::TypeBuilder<GearSelection>& t) {
  DescribeShared(t);
  CampaignSceneLoad::Describe(t);
  // Members inherited from ShopScreen are registered under this screen's own names, so
  // currentIndex is known here as currentGunIndex.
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
      .Field("gunTemplates", &GearSelection::gunTemplates)

      .Method("SelectCharacter", &GearSelection::SelectCharacter)
      .Method("SelectSkin", &GearSelection::SelectSkin)
      .Method("YesGunSelectionReward", &GearSelection::YesGunSelectionReward)
      .Method("NoGunSelectionReward", &GearSelection::NoGunSelectionReward);
}

bool GearSelection::IsOwned(int index) const { return P::IsYes(P::GetUnlockGun(index)); }

void GearSelection::StoreOwned(int index) { P::SetUnlockGun(index, P::kYes); }

namespace {

// A gun's own numbers, read from a copy made under a holder that is never
// active, so that none of its parts wakes, and thrown away at once.
std::pair<float, float> ReadHandling(const engine::Template& gun) {
  engine::GameObject* holder = engine::GameObject::Create("Shop gun reading");
  // Has to come before Instantiate: a copy made under an active holder would wake its parts.
  holder->SetActive(false);
  gun.Instantiate(holder);
  // The copy is inactive, so the search must include inactive objects. Both numbers are copied out
  // before the holder is destroyed.
  const auto* weapon = holder->GetComponentInChildren<WeaponBehavior>(true);
  const std::pair<float, float> read =
      weapon ? std::pair{weapon->fireRate, weapon->range} : std::pair{0.0f, 0.0f};
  engine::GameObject::Destroy(holder);
  return read;
}

}  // namespace

const std::vector<GearSelection::Handling>& GearSelection::GunHandling() {
  if (!handling_.empty() || gunTemplates.empty()) return handling_;
  for (const auto& gun : gunTemplates) {
    // An empty template still adds a zero entry, so positions here keep matching the shop's weapon
    // indexes.
    const auto [secondsPerShot, range] = gun ? ReadHandling(*gun) : std::pair{0.0f, 0.0f};
    handling_.push_back({secondsPerShot, range});
  }
  return handling_;
}

void GearSelection::ShowStats(int index) {
  if (index < 0 || index >= static_cast<int>(kStats.size())) return;
  const Stats& s = kStats[static_cast<size_t>(index)];
  menus::Fill(damageImg, s.damage);
  menus::Fill(accuracyImg, s.accuracy);
  menus::Fill(ammoImg, s.ammo);
  const auto& guns = GunHandling();
  if (index >= static_cast<int>(guns.size())) return;
  // The quickest gun of the shop fills Fire Rate, the farthest-reaching Range.
  float quickest = 0, farthest = 0;
  for (const Handling& g : guns) {
    // The value is seconds between shots, so the smallest is best. Zeros are passed over, or one
    // unreadable gun would count as the quickest.
    if (g.secondsPerShot > 0)
      quickest = quickest > 0 ? std::min(quickest, g.secondsPerShot) : g.secondsPerShot;
    farthest = std::max(farthest, g.range);
  }
  const Handling& gun = guns[static_cast<size_t>(index)];
  // Inverted because less is faster: with a quickest of 0.1, a gun at 0.2 fills half the bar.
  menus::Fill(fireRateImg, gun.secondsPerShot > 0 ? quickest / gun.secondsPerShot : 0);
  menus::Fill(rangeImg, farthest > 0 ? gun.range / farthest : 0);
}

std::string GearSelection::Greeting() const {
  return P::GetPlayerName() + " ! Here you can Grab your favourite Weapon";
}

void GearSelection::SelectCharacter() {
  menus::PlayClick(buttonAudioSource);
  P::SetCurrentlySelectedGun(currentIndex);
  const int map = P::GetMap();
  if (map != 1 && map != 2) return;  // the weapon is kept; no campaign to load
  StartRoutine("LoadTheLevel", LoadShowingProgress(SceneOf(map)));
}

// The argument is ignored; hiding all models first leaves just the current weapon's on show.
void GearSelection::SelectSkin(int) {
  HideAllCharacters();
  ShowModel(currentIndex, true);
}
