// The third video network's side of AdsManager: one show operation per
// purpose and the result handlers that call the requesting screen directly.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LevelVideoRewards.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/GearSelection.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"

namespace {

// A menu screen's result: the one active screen of its class at this moment,
// or nobody (the result is dropped).
template <typename Screen>
void Deliver(ShowResult result, void (Screen::*paid)(), void (Screen::*refused)(), const char* paidLine) {
  // Searched for when the result arrives, not remembered from the show, since the screen that
  // asked may have closed while the video played.
  Screen* screen = engine::GameObject::FindObjectOfType<Screen>();
  if (!screen) return;
  // Only a finished video pays; any other result goes to the screen's refusal method.
  if (result != ShowResult::Finished) {
    (screen->*refused)();
    return;
  }
  (screen->*paid)();
  // A null line means the payment is not logged, as for GearSelection.
  if (paidLine) engine::Log::Info(paidLine);
}

// The level's counterpart of Deliver: the target is the installed level controller instead of a
// search by class, and both level offers share one refusal method.
void DeliverToLevel(ShowResult result, void (LevelVideoRewards::*paid)()) {
  LevelVideoRewards* level = LevelVideoRewards::Current();
  if (!level) return;
  if (result == ShowResult::Finished)
    (level->*paid)();
  else
    level->RewardedVideoFailed();
}

}  // namespace

// Static, and reads only the installed networks, so it can be asked without a live service; a
// missing client counts as not ready.
bool AdsManager::IsThirdNetworkReady() {
  const auto& network = AdNetworks::Installed().thirdNetwork;
  return network && network->IsReady();
}

void AdsManager::ShowThirdNetwork(void (AdsManager::*handler)(ShowResult)) {
  const auto& network = AdNetworks::Installed().thirdNetwork;
  const std::string& placement = AdNetworks::Installed().identifiers.thirdNetworkRewardedPlacement;
  if (!network || !network->IsReady(placement)) return;
  const engine::Ref<AdsManager> self(this);
  // Copies of a std::function copy its captures, so a plain bool would give each copy a mark of
  // its own; the shared one holds for all of them.
  auto answered = std::make_shared<bool>(false);
  ShowOptions options;
  // One result per show, even from a library that reports twice.
  options.resultCallback = [self, handler, answered](ShowResult result) {
    // The mark is set before the handler runs, so a second report raised from inside the handler
    // is dropped as well.
    if (*answered) return;
    *answered = true;
    // The Ref is empty if the service was destroyed during the video, and the result is then
    // dropped.
    if (AdsManager* ads = self.Get()) (ads->*handler)(result);
  };
  network->Show(placement, std::move(options));
}

// The six show methods take no purpose, because the route table stores them as member pointers
// without arguments; the handler each one passes on decides which screen is paid.
void AdsManager::ShowThirdNetworkRewardedVideoForDoubleReward() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForDoubleReward);
}
void AdsManager::ShowThirdNetworkRewardedVideoForSkipLevel() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForSkipLevel);
}
void AdsManager::ShowThirdNetworkRewardedVideoForCharacterSelectCoins() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForCharacterSelectCoins);
}
void AdsManager::ShowThirdNetworkRewardedVideoForGunSelectCoins() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForGunSelectCoins);
}
void AdsManager::ShowThirdNetworkRewardedVideoForMainMenu() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForMainMenu);
}
void AdsManager::ShowThirdNetworkRewardedVideoForLevelSelection() {
  ShowThirdNetwork(&AdsManager::AdCallbackhandlerForLevelSelection);
}

// Calls the level directly and leaves the doubleReward flag alone, so TakeReward has no part in
// this path.
void AdsManager::AdCallbackhandlerForDoubleReward(ShowResult result) {
  DeliverToLevel(result, &LevelVideoRewards::DoubleTheReward);
}
void AdsManager::AdCallbackhandlerForSkipLevel(ShowResult result) {
  DeliverToLevel(result, &LevelVideoRewards::SkipTheLevel);
}
// The screen class picks both the object to search for and the pair of methods to call.
void AdsManager::AdCallbackhandlerForCharacterSelectCoins(ShowResult result) {
  Deliver<CharacterSelection>(result, &CharacterSelection::YesCharacterSelectionReward,
                              &CharacterSelection::NoCharacterSelectionReward, "Character Select Handler");
}
void AdsManager::AdCallbackhandlerForGunSelectCoins(ShowResult result) {
  Deliver<GearSelection>(result, &GearSelection::YesGunSelectionReward, &GearSelection::NoGunSelectionReward,
                         nullptr);
}
void AdsManager::AdCallbackhandlerForMainMenu(ShowResult result) {
  Deliver<MainMenu>(result, &MainMenu::YesMainMenuReward, &MainMenu::NoMainMenuReward, "Main Menu Handler");
}
void AdsManager::AdCallbackhandlerForLevelSelection(ShowResult result) {
  Deliver<LevelSelect>(result, &LevelSelect::YesLevelSelectReward, &LevelSelect::NoLevelSelectReward,
                       "Level Selection Handler");
}
