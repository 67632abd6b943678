// The game's one rewarded-video service, kept alive across scene loads and
// reached through AdsManager::instance(). It loads and shows rewarded videos
// of three networks (AdMob, Audience Network, and a third video network that
// readies its own videos) through the clients installed in AdNetworks, and
// routes each reward to the screen that asked: AdMob and Audience Network set
// the purpose's reward flag, which that screen clears and pays in its next
// frame (TakeReward); the third network's results call the screen at once.
//
// Purpose codes: 2 skip level, 3 double reward, 4 character selection,
// 5 main menu, 6 level selection, 7 weapon selection. Any other code shows a
// video and pays nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdNetworks.h"

enum class AdMode { TestMode = 0, LiveMode = 1 };
// How many values a content file may give the ad mode.
constexpr int EnumCount(AdMode) { return 2; }

// The networks a screen may try, in the order the screen gives.
enum class AdNetwork { ThirdNetwork, AudienceNetwork, AdMob };
using AdNetworkOrder = std::array<AdNetwork, 3>;

class AdsManager : public engine::Component {
  ENGINE_TYPE(AdsManager, engine::Component)
 public:
  static constexpr int kSkipLevel = 2;
  static constexpr int kDoubleReward = 3;
  static constexpr int kCharacterSelection = 4;
  static constexpr int kMainMenu = 5;
  static constexpr int kLevelSelection = 6;
  static constexpr int kGunSelection = 7;
  static constexpr float kFacebookRequestDelay = 2;  // game seconds from a show to the next request

  AdMode adMode = AdMode::TestMode;
  bool testMode = true;                                  // derived from adMode at creation
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;  // AdMob's shared object, taken at set-up
  std::shared_ptr<RewardedVideoAd> rewardedVideoAd;      // the current Audience Network video
  bool isFbRewardedVideoLoaded = false;
  bool didFbRewardedVideoClosed = false;
  std::string androidAppId;        // from the build's identifiers at set-up
  std::string androidRewardVideo;  // likewise
  int admobRewardPurpose = 0;
  std::string fbAndroidRewardVideo;  // likewise
  int fbRewardPurpose = 0;
  bool mainMenuReward = false;
  bool levelSelectionReward = false;
  bool characterSelectionReward = false;
  bool gunSelectionReward = false;
  bool doubleReward = false;
  bool skipLevel = false;

  // The live service, or null before the start-up scene has made one.
  static AdsManager* instance();

  // AdMob.
  void RequestAdmobRewardBasedVideo();
  void ShowAdmobRewardBasedVideo(int purpose);
  void ShowAdmobRewardedVideo();  // keeps the last purpose
  bool IsAdmobRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

  // Audience Network.
  void RequestFacebookRewardedVideo();
  bool IsFacebookRewardedVideoAvailable() const { return isFbRewardedVideoLoaded; }
  void ShowFacebookRewardedVideo(int purpose);

  // The third network: readiness of its default placement (what the screens
  // test), and one show operation per purpose, each showing the rewarded
  // placement only when that one is ready.
  static bool IsThirdNetworkReady();
  void ShowThirdNetworkRewardedVideoForDoubleReward();
  void ShowThirdNetworkRewardedVideoForSkipLevel();
  void ShowThirdNetworkRewardedVideoForCharacterSelectCoins();
  void ShowThirdNetworkRewardedVideoForGunSelectCoins();
  void ShowThirdNetworkRewardedVideoForMainMenu();
  void ShowThirdNetworkRewardedVideoForLevelSelection();

  // Sets the reward flag of a purpose code; other codes set nothing.
  void SetRewardFlag(int purpose);
  void ClearRewardFlags();

  // How one purpose is asked for and paid.
  struct RewardRoute {
    int purpose;
    AdNetworkOrder order;
    void (AdsManager::*thirdShow)();
    bool AdsManager::*flag;
  };
  // The route of a purpose code 2..7, or null.
  static const RewardRoute* Route(int purpose);
  // A screen's request: tries the purpose's networks in its order and shows
  // on the first that has a video; runs `noVideo` when none has one (or there
  // is no live service, or no such purpose).
  static void RequestRewardedVideo(int purpose, const std::function<void()>& noVideo);
  // True, once, when the live service holds the purpose's flag set; the flag
  // is cleared before the caller pays, so one video pays once.
  static bool TakeReward(int purpose);

  static void Describe(engine::TypeBuilder<AdsManager>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsAvailable(AdNetwork network) const;
  // False when no network of the route has a video.
  bool ShowFirstAvailable(const RewardRoute& route);
  AdRequest CreateAdRequest() const;
  void SubscribeAdmobHandlers();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  RewardedVideoAdCallbacks FacebookCallbacks(const std::shared_ptr<RewardedVideoAd>& video);
  void HandleFacebookClosed(const std::shared_ptr<RewardedVideoAd>& video);
  void HandleFacebookActivityDestroyed();
  void ShowThirdNetwork(void (AdsManager::*handler)(ShowResult));
  void AdCallbackhandlerForDoubleReward(ShowResult result);
  void AdCallbackhandlerForSkipLevel(ShowResult result);
  void AdCallbackhandlerForCharacterSelectCoins(ShowResult result);
  void AdCallbackhandlerForGunSelectCoins(ShowResult result);
  void AdCallbackhandlerForMainMenu(ShowResult result);
  void AdCallbackhandlerForLevelSelection(ShowResult result);

  // Whether the video last shown on each network may still pay: a network
  // that reports its reward (or its close) twice pays once.
  bool admobRewardDue_ = false;
  bool fbRewardDue_ = false;
};
