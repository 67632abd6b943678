/*
 * Holds the shared steps of a free-cash offer, from the click and the video request to the payment
 * or the refusal; the dialog, panel and top bar are optional, and a null one is skipped.
 */
#include "game/menus/MenuCommon.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/menus/TopBarScript.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"

namespace menus {

void AskForFreeCash(int purpose, const engine::Ref<engine::AudioSource>& click,
                    const std::function<void()>& refuse) {
  PlayClick(click);
  AdsManager::RequestRewardedVideo(purpose, refuse);
}

void PayFreeCoins(InfoDialoge* dialog, TopBarScript* topBar, engine::GameObject* needCash) {
  // Cash is stored first so that the top bar, refreshed last, finds the payment already made.
  PlayerPrefsManager::SetCash(kFreeCoins);
  if (dialog) dialog->ShowInformation(kCoinsMessage);
  if (needCash) needCash->SetActive(false);
  if (topBar) topBar->Initialization();
}

void RefuseFreeCoins(InfoDialoge* dialog, engine::GameObject* needCash) {
  if (needCash) needCash->SetActive(false);
  if (dialog) dialog->ShowInformation(kNoVideoMessage);
}

}  // namespace menus
