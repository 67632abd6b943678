/*
 * Returns the dialog to its like page on every enabling, and records the answer before opening the
 * store.
 */
#include "game/menus/RateUs.h"

#include "engine/core/GameObject.h"
#include "game/menus/StoreLinks.h"
#include "game/profile/PlayerPrefsManager.h"

void RateUs::OnEnable() {
  if (likeScreen) likeScreen->SetActive(true);
  if (rateScreen) rateScreen->SetActive(false);
}

void RateUs::RateUsButton() {
  SetRatePref();
  if (storeLinks) StoreLinks::Open(storeLinks->StorePage(storeLinks->packageId));
  // The dialog closes even when storeLinks is unset.
  gameObject()->SetActive(false);
}

void RateUs::SetRatePref() { PlayerPrefsManager::SetRateGame(PlayerPrefsManager::kYes); }
