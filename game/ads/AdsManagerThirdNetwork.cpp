// The third video network's side of AdsManager: one show operation per
// purpose and the result handlers that hand each answer to the requester:
// the level through its interface, a menu screen through its purpose's delivery.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LevelVideoRewards.h"
#include "game/ads/ScreenVideoRewards.h"

namespace {

// Hands the result to the level that is current when the answer comes, which need not be the one
// that asked; with no level the result is dropped. Any result but Finished counts as a failed
// video.
void DeliverToLevel(ShowResult result, void (LevelVideoRewards::*paid)()) {
  LevelVideoRewards* level = LevelVideoRewards::Current();
  if (!level) return;
  if (result == ShowResult::Finished)
    (level->*paid)();
  else
    level->RewardedVideoFailed();
}

}  // namespace

bool AdsManager::IsThirdNetworkReady() {
  // No placement is named, so this asks about the default one, while ShowThirdNetwork tests the
  // rewarded one. A true here does not promise that a show will follow.
  const auto& network = AdNetworks::Installed().thirdNetwork;
  return network && network->IsReady();
}

void AdsManager::ShowThirdNetwork(void (AdsManager::*handler)(ShowResult)) {
  const auto& network = AdNetworks::Installed().thirdNetwork;
  const std::string& placement = AdNetworks::Installed().identifiers.thirdNetworkRewardedPlacement;
  // Leaving here calls no handler, so the requester hears nothing.
  if (!network || !network->IsReady(placement)) return;
  // The answer can come after this service is gone; the Ref then gives null and the result is
  // dropped, where a captured `this` would dangle.
  const engine::Ref<AdsManager> self(this);
  // Shared because std::function copies what it captures: every copy of the callback must see the
  // same flag.
  auto answered = std::make_shared<bool>(false);
  ShowOptions options;
  // One result per show, even from a library that reports twice.
  options.resultCallback = [self, handler, answered](ShowResult result) {
    // The flag is set before the handler runs, so a second report arriving during the handler is
    // dropped as well.
    if (*answered) return;
    *answered = true;
    if (AdsManager* ads = self.Get()) (ads->*handler)(result);
  };
  network->Show(placement, std::move(options));
}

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

void AdsManager::AdCallbackhandlerForDoubleReward(ShowResult result) {
  DeliverToLevel(result, &LevelVideoRewards::DoubleTheReward);
}
void AdsManager::AdCallbackhandlerForSkipLevel(ShowResult result) {
  DeliverToLevel(result, &LevelVideoRewards::SkipTheLevel);
}
// The menu handlers differ only in the purpose code they pass. An unfinished video is delivered
// too, as false.
void AdsManager::AdCallbackhandlerForCharacterSelectCoins(ShowResult result) {
  ScreenVideoRewards::Deliver(kCharacterSelection, result == ShowResult::Finished);
}
void AdsManager::AdCallbackhandlerForGunSelectCoins(ShowResult result) {
  ScreenVideoRewards::Deliver(kGunSelection, result == ShowResult::Finished);
}
void AdsManager::AdCallbackhandlerForMainMenu(ShowResult result) {
  ScreenVideoRewards::Deliver(kMainMenu, result == ShowResult::Finished);
}
void AdsManager::AdCallbackhandlerForLevelSelection(ShowResult result) {
  ScreenVideoRewards::Deliver(kLevelSelection, result == ShowResult::Finished);
}
