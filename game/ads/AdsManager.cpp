/*
 * Runs rewarded videos from the first load to the paid reward. Awake claims the single live
 * instance, and Start copies the identifiers, connects the AdMob handlers and makes the first
 * request to AdMob and Audience Network. A screen enters through RequestRewardedVideo, which looks
 * up the purpose's route and shows on the first network in its order that has a video. For those
 * two networks the show stores the purpose and marks a reward as due; a later callback uses up
 * that mark and raises the route's flag, which TakeReward clears for the screen.
 */
#include "game/ads/AdsManager.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "game/profile/PlayerPrefsManager.h"

using engine::Log;

namespace {
using Live = engine::SingleInstance<AdsManager>;

const AdIdentifiers& Ids() { return AdNetworks::Installed().identifiers; }

// The order is a preference: ShowFirstAvailable stops at the first network with a video, so AdMob,
// last in both orders, is reached only when the other two have none.
constexpr AdNetworkOrder kThirdNetworkFirst = {AdNetwork::ThirdNetwork, AdNetwork::AudienceNetwork,
                                               AdNetwork::AdMob};
constexpr AdNetworkOrder kAudienceNetworkFirst = {AdNetwork::AudienceNetwork, AdNetwork::ThirdNetwork,
                                                  AdNetwork::AdMob};
}  // namespace

AdsManager* AdsManager::instance() { return Live::Get(); }

// ShowFacebookRewardedVideo passes the same string to Invoke as is registered here for
// RequestFacebookRewardedVideo, so a rename has to change both places.
void AdsManager::Describe(engine::TypeBuilder<AdsManager>& t) {
  t.Field("adMode", &AdsManager::adMode)
      .Method("RequestAdmobRewardBasedVideo", &AdsManager::RequestAdmobRewardBasedVideo)
      .Method("RequestFacebookRewardedVideo", &AdsManager::RequestFacebookRewardedVideo);
}

// ---------------------------------------------------------------- set-up

void AdsManager::Awake() {
  // A later service (start-up may run its consent step again) leaves the first in charge.
  if (!Live::Claim(*this, engine::InstanceRule::FirstStaysLaterDestroyed)) return;
  // Derived once, after the claim: a later change of adMode does not reach the choice of AdMob
  // ids.
  testMode = adMode == AdMode::TestMode;
}

void AdsManager::Start() {
  if (!Live::Is(*this)) return;  // a duplicate on its way out
  androidAppId = Ids().androidAppId;
  androidRewardVideo = Ids().androidRewardVideo;
  fbAndroidRewardVideo = Ids().fbAndroidRewardVideo;
  // Without an AdMob client rewardBasedVideo stays null, and subscribing, requesting and the
  // loaded test each stop at that null.
  if (const auto& admob = AdNetworks::Installed().admob) {
    admob->Initialize(testMode ? Ids().testAppId : androidAppId);
    rewardBasedVideo = admob->RewardBasedVideo();
  }
  // Handlers are connected before the first request, so that its answer finds them in place.
  SubscribeAdmobHandlers();
  ClearRewardFlags();
  RequestAdmobRewardBasedVideo();
  // Nothing else would ever make the first Audience Network request: its
  // next request is only made after a show, and a show needs a loaded video.
  RequestFacebookRewardedVideo();
}

// Disposes the current Audience Network video before giving up the claim. The AdMob object is
// shared and only this service's pointer to it goes; the handlers left on it find their Ref empty
// and do nothing.
void AdsManager::OnDestroy() {
  // A duplicate turned away in Awake made no video and holds no claim, so it has nothing to undo.
  if (!Live::Is(*this)) return;
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  rewardedVideoAd.reset();
  Live::Release(*this);
  Log::Info("RewardedVideoAdTest was destroyed!");
}

AdRequest AdsManager::CreateAdRequest() const {
  // Read anew for every request: a changed consent applies from the next load on.
  const int npa = PlayerPrefsManager::GetGDPRValue();
  // The stored consent number goes out as decimal text in the npa extra, so a stored 1 is sent as
  // "1"; the other settings are the same for each request.
  return AdRequest::Builder()
      .AddTestDevice(AdRequest::kTestDeviceSimulator)
      .AddTestDevice(Ids().testDevice)
      .AddKeyword("game")
      .SetGender(AdGender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .AddExtra("npa", std::to_string(npa))
      .Build();
}

// ---------------------------------------------------------------- AdMob

void AdsManager::SubscribeAdmobHandlers() {
  if (!rewardBasedVideo) return;
  // The shared object outlives any one service: a handler of a destroyed one does nothing.
  const engine::Ref<AdsManager> self(this);
  // Turns a handler without arguments into a callable that looks the service up again at each
  // event. The two events that carry a value, the failure text and the reward, need lambdas of
  // their own.
  auto on = [self](void (AdsManager::*handler)()) {
    return [self, handler] {
      if (AdsManager* ads = self.Get()) (ads->*handler)();
    };
  };
  RewardBasedVideoAd& video = *rewardBasedVideo;
  video.OnAdLoaded.Subscribe(on(&AdsManager::HandleRewardBasedVideoLoaded));
  video.OnAdFailedToLoad.Subscribe([self](const std::string& message) {
    if (AdsManager* ads = self.Get()) ads->HandleRewardBasedVideoFailedToLoad(message);
  });
  video.OnAdOpening.Subscribe(on(&AdsManager::HandleRewardBasedVideoOpened));
  video.OnAdStarted.Subscribe(on(&AdsManager::HandleRewardBasedVideoStarted));
  video.OnAdRewarded.Subscribe([self](const AdReward& reward) {
    if (AdsManager* ads = self.Get()) ads->HandleRewardBasedVideoRewarded(reward);
  });
  video.OnAdClosed.Subscribe(on(&AdsManager::HandleRewardBasedVideoClosed));
  video.OnAdLeavingApplication.Subscribe(on(&AdsManager::HandleRewardBasedVideoLeftApplication));
}

void AdsManager::RequestAdmobRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  // The live unit id is copied in Start before rewardBasedVideo is set, so a call made earlier
  // returns above instead of asking with an empty id.
  rewardBasedVideo->LoadAd(CreateAdRequest(), testMode ? Ids().testRewardVideo : androidRewardVideo);
}

// Purpose and due mark are stored before Show because the reward handler reads both. The request
// at the end runs in either case, so a call that found nothing ready still starts a load.
void AdsManager::ShowAdmobRewardBasedVideo(int purpose) {
  if (IsAdmobRewardedVideoLoaded()) {
    admobRewardPurpose = purpose;
    admobRewardDue_ = true;
    rewardBasedVideo->Show();
  } else {
    Log::Info("Reward based video ad is not ready yet");
  }
  RequestAdmobRewardBasedVideo();
}

// Leaves admobRewardPurpose alone, so the reward goes to the purpose of the last
// ShowAdmobRewardBasedVideo. If there was none the purpose is still 0, which has no route, and no
// flag is set.
void AdsManager::ShowAdmobRewardedVideo() {
  if (IsAdmobRewardedVideoLoaded()) {
    admobRewardDue_ = true;
    rewardBasedVideo->Show();
  }
  RequestAdmobRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

// Starts no retry: the next load comes from a later call to a request or show method.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() {
  Log::Info("HandleRewardBasedVideoStarted event received");
}

// The amount and type that AdMob reports are only logged; what is paid depends on the purpose
// stored at the show. A video shown for purpose 3 sets doubleReward here, and the level pays when
// it takes that flag.
void AdsManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
  std::ostringstream amount;
  amount << reward.amount;  // the default decimal text: 10, 2.5
  Log::Info("HandleRewardBasedVideoRewarded event received for " + amount.str() + " " + reward.type);
  if (!admobRewardDue_) return;  // this video has paid already
  admobRewardDue_ = false;
  SetRewardFlag(admobRewardPurpose);
}

// Leaves the due mark untouched, so a reward event that arrives after the close still pays.
void AdsManager::HandleRewardBasedVideoClosed() {
  Log::Info("HandleRewardBasedVideoClosed event received");
  Log::Info("Closed Or Something else");
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

// ---------------------------------------------------------------- Audience Network

void AdsManager::RequestFacebookRewardedVideo() {
  const auto& network = AdNetworks::Installed().audienceNetwork;
  if (!network) return;
  // The object it replaces is not disposed here: it closes (and is disposed) by itself.
  rewardedVideoAd = network->CreateRewardedVideoAd(fbAndroidRewardVideo);
  if (!rewardedVideoAd) return;
  // Owner and callbacks are set before LoadAd, since the answer to the load needs both.
  rewardedVideoAd->Register(*gameObject());
  rewardedVideoAd->SetCallbacks(FacebookCallbacks(rewardedVideoAd));
  rewardedVideoAd->LoadAd();
}

void AdsManager::ShowFacebookRewardedVideo(int purpose) {
  if (isFbRewardedVideoLoaded && rewardedVideoAd) {
    fbRewardPurpose = purpose;
    fbRewardDue_ = true;
    rewardedVideoAd->Show();
    // One load serves one show: only the next didLoad makes this network available again.
    isFbRewardedVideoLoaded = false;
  }
  // Scheduled whether or not a video was shown, so a call with nothing loaded also leads to a new
  // request.
  Invoke("RequestFacebookRewardedVideo", kFacebookRequestDelay);
}

// The video holds these callbacks, so a shared pointer to it inside them would be a cycle that
// keeps it alive. The weak pointer and the Ref let the video and the service go in either order.
RewardedVideoAdCallbacks AdsManager::FacebookCallbacks(const std::shared_ptr<RewardedVideoAd>& video) {
  const engine::Ref<AdsManager> self(this);
  const std::weak_ptr<RewardedVideoAd> weak = video;
  // Captures the bare pointer, which works because the lines passed below are string literals and
  // live as long as the program.
  auto log = [](const char* line) { return [line] { Log::Info(line); }; };
  RewardedVideoAdCallbacks c;
  c.didLoad = [self] {
    if (AdsManager* ads = self.Get()) {
      Log::Info("RewardedVideo ad loaded.");
      ads->isFbRewardedVideoLoaded = true;
      ads->didFbRewardedVideoClosed = false;
    }
  };
  c.didFailWithError = [](const std::string& error) {
    Log::Info("RewardedVideo ad failed to load with error: " + error);
  };
  c.willLogImpression = log("RewardedVideo ad logged impression.");
  c.didClick = log("RewardedVideo ad clicked.");
  c.didSucceed = log("Rewarded video ad validated by server");
  c.didFail = log("Rewarded video ad not validated, or no response from server");
  // Carries its own video, because by the time of the close rewardedVideoAd may already point to
  // the next one, which must not be disposed.
  c.didClose = [self, weak] {
    if (AdsManager* ads = self.Get()) ads->HandleFacebookClosed(weak.lock());
  };
  c.activityDestroyed = [self] {
    if (AdsManager* ads = self.Get()) ads->HandleFacebookActivityDestroyed();
  };
  return c;
}

// Sets the closed mark first, so that an activityDestroyed report following a normal close is
// ignored. The video argument is null when the object was freed before its close arrived.
void AdsManager::HandleFacebookClosed(const std::shared_ptr<RewardedVideoAd>& video) {
  Log::Info("Rewarded video ad did close.");
  didFbRewardedVideoClosed = true;
  // Paid on close, whatever the server said; a second close of the same video pays nothing.
  if (fbRewardDue_) SetRewardFlag(fbRewardPurpose);
  fbRewardDue_ = false;
  if (video) video->Dispose();
}

// Without a close before it, the end of the activity withdraws the due mark, so a close reported
// afterwards pays nothing.
void AdsManager::HandleFacebookActivityDestroyed() {
  if (didFbRewardedVideoClosed) return;
  Log::Info("Rewarded video activity destroyed without being closed first.");
  Log::Info("Game should resume. User should not get a reward.");
  fbRewardDue_ = false;
}

// ---------------------------------------------------------------- flags and routing

void AdsManager::SetRewardFlag(int purpose) {
  // Setting and taking a reward both go through the route's member pointer, so they agree on the
  // flag: purpose 5 is mainMenuReward both times, while 0 or 8 finds no route.
  if (const RewardRoute* route = Route(purpose)) this->*route->flag = true;
}

// Covers the six flags that the route table points to; a new purpose needs its flag added here
// too.
void AdsManager::ClearRewardFlags() {
  skipLevel = doubleReward = mainMenuReward = false;
  levelSelectionReward = characterSelectionReward = gunSelectionReward = false;
}

// Each row ties a purpose to its network order, its third-network show and its flag. The table is
// static, so the returned pointer stays valid, and the search compares codes, so the rows may
// stand in any order.
const AdsManager::RewardRoute* AdsManager::Route(int purpose) {
  static const RewardRoute kRoutes[] = {
      {kSkipLevel, kAudienceNetworkFirst, &AdsManager::ShowThirdNetworkRewardedVideoForSkipLevel,
       &AdsManager::skipLevel},
      {kDoubleReward, kAudienceNetworkFirst, &AdsManager::ShowThirdNetworkRewardedVideoForDoubleReward,
       &AdsManager::doubleReward},
      {kCharacterSelection, kAudienceNetworkFirst,
       &AdsManager::ShowThirdNetworkRewardedVideoForCharacterSelectCoins,
       &AdsManager::characterSelectionReward},
      {kMainMenu, kThirdNetworkFirst, &AdsManager::ShowThirdNetworkRewardedVideoForMainMenu,
       &AdsManager::mainMenuReward},
      {kLevelSelection, kThirdNetworkFirst, &AdsManager::ShowThirdNetworkRewardedVideoForLevelSelection,
       &AdsManager::levelSelectionReward},
      {kGunSelection, kThirdNetworkFirst, &AdsManager::ShowThirdNetworkRewardedVideoForGunSelectCoins,
       &AdsManager::gunSelectionReward},
  };
  for (const RewardRoute& route : kRoutes)
    if (route.purpose == purpose) return &route;
  return nullptr;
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
  // Reached only by a value outside the enumeration, which counts as unavailable.
  return false;
}

void AdsManager::RequestRewardedVideo(int purpose, const std::function<void()>& noVideo) {
  AdsManager* ads = instance();
  const RewardRoute* route = Route(purpose);
  if (!route) Log::Warning("no rewarded video is offered for purpose " + std::to_string(purpose));
  // The order of the tests keeps a null service or route from being dereferenced; either one falls
  // through to noVideo.
  if (ads && route && ads->ShowFirstAvailable(*route)) return;
  // Calling an empty std::function throws, so a screen may pass none.
  if (noVideo) noVideo();
}

// For purpose 2 with only AdMob loaded, the loop passes over Audience Network and the third
// network, then calls ShowAdmobRewardBasedVideo(2) and returns true.
bool AdsManager::ShowFirstAvailable(const RewardRoute& route) {
  for (AdNetwork network : route.order) {
    if (!IsAvailable(network)) continue;
    if (network == AdNetwork::ThirdNetwork) (this->*route.thirdShow)();
    if (network == AdNetwork::AudienceNetwork) ShowFacebookRewardedVideo(route.purpose);
    if (network == AdNetwork::AdMob) ShowAdmobRewardBasedVideo(route.purpose);
    return true;
  }
  return false;
}

// Meant for polling: without a service, a route or a set flag it returns false and changes
// nothing. The flag is no counter, so two rewards for one purpose between polls are taken as one.
bool AdsManager::TakeReward(int purpose) {
  AdsManager* ads = instance();
  const RewardRoute* route = Route(purpose);
  if (!ads || !route || !(ads->*route->flag)) return false;
  ads->*route->flag = false;
  return true;
}
