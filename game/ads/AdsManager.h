// The game's one rewarded-video service, kept alive across scene loads and
// reached through AdsManager::instance(). This build has no ad network
// libraries: nothing ever loads, so every availability test answers no and a
// screen's request ends in its own "no video" message. The reward flags are
// real: whatever pays through AdMob or Audience Network sets one, and the
// screen that asked clears it in its next frame (TakeReward).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

enum class AdMode { TestMode = 0, LiveMode = 1 };
// How many values a content file may give the ad mode.
constexpr int EnumCount(AdMode) { return 2; }

// The networks a screen may try, in the order the screen gives.
enum class AdNetwork { ThirdNetwork, AudienceNetwork, AdMob };
using AdNetworkOrder = std::array<AdNetwork, 3>;

class AdsManager : public engine::Component {
  ENGINE_TYPE(AdsManager, engine::Component)
 public:
  // Purpose codes of the videos, as the screens pass them.
  static constexpr int kSkipLevel = 2;
  static constexpr int kDoubleReward = 3;
  static constexpr int kCharacterSelection = 4;
  static constexpr int kMainMenu = 5;
  static constexpr int kLevelSelection = 6;
  static constexpr int kGunSelection = 7;

  AdMode adMode = AdMode::TestMode;
  bool testMode = true;  // derived from adMode at creation
  bool isFbRewardedVideoLoaded = false;
  bool didFbRewardedVideoClosed = false;
  int admobRewardPurpose = 0;
  int fbRewardPurpose = 0;
  bool mainMenuReward = false;
  bool levelSelectionReward = false;
  bool characterSelectionReward = false;
  bool gunSelectionReward = false;
  bool doubleReward = false;
  bool skipLevel = false;

  // The live service, or null before the start-up scene has made one.
  static AdsManager* instance();

  // Availability as the screens test it.
  bool IsThirdNetworkReady() const { return false; }  // no third-network library in this build
  bool IsFacebookRewardedVideoAvailable() const { return isFbRewardedVideoLoaded; }
  bool IsAdmobRewardedVideoLoaded() const { return false; }  // no AdMob library in this build

  void ShowFacebookRewardedVideo(int purpose);
  void ShowAdmobRewardBasedVideo(int purpose);
  // The third network's show operations: they show only when its rewarded
  // placement is ready, which it never is without the library.
  void ShowThirdNetworkRewardedVideoForMainMenu() {}
  void ShowThirdNetworkRewardedVideoForLevelSelection() {}
  void ShowThirdNetworkRewardedVideoForCharacterSelectCoins() {}
  void ShowThirdNetworkRewardedVideoForGunSelectCoins() {}
  void ShowThirdNetworkRewardedVideoForDoubleReward() {}
  void ShowThirdNetworkRewardedVideoForSkipLevel() {}

  // Sets the reward flag of a purpose code (a paid AdMob or Audience Network
  // video); other codes set nothing.
  void SetRewardFlag(int purpose);
  void ClearRewardFlags();

  // A screen's request: tries `order` and shows on the first network that has
  // a video (`thirdShow` is the screen's own third-network operation); runs
  // `noVideo` when none has one. Without a live service it is "no video" too.
  static void RequestRewardedVideo(const AdNetworkOrder& order, int purpose, void (AdsManager::*thirdShow)(),
                                   const std::function<void()>& noVideo);
  static constexpr AdNetworkOrder kThirdNetworkFirst = {AdNetwork::ThirdNetwork, AdNetwork::AudienceNetwork,
                                                        AdNetwork::AdMob};
  static constexpr AdNetworkOrder kAudienceNetworkFirst = {AdNetwork::AudienceNetwork,
                                                           AdNetwork::ThirdNetwork, AdNetwork::AdMob};
  // True, once, when the live service holds `flag` set; the flag is cleared
  // before the caller pays, so one video pays once.
  static bool TakeReward(bool AdsManager::*flag);

  static void Describe(engine::TypeBuilder<AdsManager>& t) { t.Field("adMode", &AdsManager::adMode); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsAvailable(AdNetwork network) const;
};
