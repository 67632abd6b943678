#include "game/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace {
engine::Ref<AdsManager>& Live() {
  static engine::Ref<AdsManager> live;
  return live;
}
}  // namespace

AdsManager* AdsManager::instance() { return Live().Get(); }

void AdsManager::Awake() {
  // A later service (start-up may run its consent step again) leaves the first in charge.
  if (Live() && Live().Get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live().Reset(this);
  testMode = adMode == AdMode::TestMode;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() { ClearRewardFlags(); }

void AdsManager::OnDestroy() {
  if (Live().Get() != this) return;
  Live().Reset();
  engine::Log::Info("RewardedVideoAdTest was destroyed!");
}

void AdsManager::ShowFacebookRewardedVideo(int purpose) {
  if (!isFbRewardedVideoLoaded) return;
  fbRewardPurpose = purpose;
  isFbRewardedVideoLoaded = false;
}

void AdsManager::ShowAdmobRewardBasedVideo(int purpose) {
  if (!IsAdmobRewardedVideoLoaded()) {
    engine::Log::Info("Reward based video ad is not ready yet");
    return;
  }
  admobRewardPurpose = purpose;
}

void AdsManager::SetRewardFlag(int purpose) {
  switch (purpose) {
    case kSkipLevel:
      skipLevel = true;
      break;
    case kDoubleReward:
      doubleReward = true;
      break;
    case kCharacterSelection:
      characterSelectionReward = true;
      break;
    case kMainMenu:
      mainMenuReward = true;
      break;
    case kLevelSelection:
      levelSelectionReward = true;
      break;
    case kGunSelection:
      gunSelectionReward = true;
      break;
    default:
      break;
  }
}

void AdsManager::ClearRewardFlags() {
  skipLevel = doubleReward = mainMenuReward = false;
  levelSelectionReward = characterSelectionReward = gunSelectionReward = false;
}

bool AdsManager::IsAvailable(AdNetwork network) const {
  switch (network) {
    case AdNetwork::ThirdNetwork:
      return IsThirdNetworkReady();
    case AdNetwork::AudienceNetwork:
      return IsFacebookRewardedVideoAvailable();
    case AdNetwork::AdMob:
      return IsAdmobRewardedVideoLoaded();
  }
  return false;
}

void AdsManager::RequestRewardedVideo(const AdNetworkOrder& order, int purpose,
                                      void (AdsManager::*thirdShow)(), const std::function<void()>& noVideo) {
  AdsManager* ads = instance();
  for (AdNetwork network : order) {
    if (!ads || !ads->IsAvailable(network)) continue;
    if (network == AdNetwork::ThirdNetwork) (ads->*thirdShow)();
    if (network == AdNetwork::AudienceNetwork) ads->ShowFacebookRewardedVideo(purpose);
    if (network == AdNetwork::AdMob) ads->ShowAdmobRewardBasedVideo(purpose);
    return;
  }
  if (noVideo) noVideo();
}

bool AdsManager::TakeReward(bool AdsManager::*flag) {
  AdsManager* ads = instance();
  if (!ads || !(ads->*flag)) return false;
  ads->*flag = false;
  return true;
}
