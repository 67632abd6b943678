// Test doubles of the three ad networks' clients: they record what the
// service asks and raise events only when the test says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/LevelVideoRewards.h"

namespace adstest {

// One object plays both the AdMob client and its reward video, so a test finds initialisations,
// requests and shows in one place. It has to be owned by a shared_ptr, because RewardBasedVideo()
// hands out shared_from_this().
struct FakeAdMob : AdMobClient, RewardBasedVideoAd, std::enable_shared_from_this<FakeAdMob> {
  void Initialize(const std::string& appId) override { initialisedWith.push_back(appId); }
  std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return shared_from_this(); }
  // Only records the request; the video arrives when the test calls Fill().
  void LoadAd(const AdRequest& request, const std::string& unit) override {
    requests.push_back(request);
    units.push_back(unit);
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    // A show with nothing loaded is not counted, and a counted one uses the video up, so `shows`
    // can't exceed the number of fills.
    if (!loaded) return;
    loaded = false;
    ++shows;
  }
  void Fill() {
    // Set before the event, so a handler that asks IsLoaded() already gets true.
    loaded = true;
    OnAdLoaded.Raise();
  }

  std::vector<std::string> initialisedWith;
  std::vector<AdRequest> requests;
  std::vector<std::string> units;
  bool loaded = false;
  int shows = 0;
};

// Counts calls without enforcing any order: Show() is counted even before a load, and Dispose()
// only sets a mark, which keeps the object readable for the checks afterwards.
struct FakeAudienceVideo : RewardedVideoAd {
  explicit FakeAudienceVideo(std::string placementId) : placement(std::move(placementId)) {}
  void Register(engine::GameObject& owner) override { registeredTo = &owner; }
  void SetCallbacks(RewardedVideoAdCallbacks c) override { callbacks = std::move(c); }
  void LoadAd() override { ++loads; }
  void Show() override { ++shows; }
  void Dispose() override { disposed = true; }
  // Raises a callback as the library would (a copy: the service may dispose this object).
  void Raise(std::function<void()> RewardedVideoAdCallbacks::*callback) {
    // A callback that was not set is skipped.
    if (auto call = callbacks.*callback) call();
  }

  std::string placement;
  engine::GameObject* registeredTo = nullptr;
  RewardedVideoAdCallbacks callbacks;
  int loads = 0, shows = 0;
  bool disposed = false;
};

// Keeps each video it makes, in order, so a test can still look at one the service has replaced.
// Latest() needs at least one video to exist.
struct FakeAudienceNetwork : AudienceNetworkClient {
  std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const std::string& placementId) override {
    made.push_back(std::make_shared<FakeAudienceVideo>(placementId));
    return made.back();
  }
  FakeAudienceVideo& Latest() { return *made.back(); }
  // The latest video loads.
  void Fill() { Latest().Raise(&RewardedVideoAdCallbacks::didLoad); }

  std::vector<std::shared_ptr<FakeAudienceVideo>> made;
};

// Readiness comes from a map the test fills; a placement missing from it is not ready.
struct FakeThirdNetwork : ThirdNetworkClient {
  bool IsReady() const override { return IsReady("video"); }
  bool IsReady(const std::string& placement) const override {
    auto it = ready.find(placement);
    return it != ready.end() && it->second;
  }
  void Show(const std::string& placement, ShowOptions options) override {
    shown.push_back(placement);
    lastOptions = std::move(options);
  }
  // Answers the latest show only, as each Show() overwrites the options. It may be called again
  // for the same show, to play a library that reports twice.
  void Answer(ShowResult result) { lastOptions.resultCallback(result); }

  std::map<std::string, bool> ready;
  std::vector<std::string> shown;
  ShowOptions lastOptions;
};

// Keeps the fakes installed for as long as it lives. The pointers are initialised as members
// before the constructor body passes them on, and they still exist while the destructor body
// uninstalls them.
struct FakeNetworks {
  FakeNetworks() {
    AdIdentifiers ids;
    // Live and test identifiers differ, so a test can tell which pair the mode chose.
    ids.androidAppId = "live-app";
    ids.androidRewardVideo = "live-unit";
    ids.testAppId = "sample-app";
    ids.testRewardVideo = "sample-unit";
    ids.testDevice = "0123456789ABCDEF0123456789ABCDEF";
    ids.fbAndroidRewardVideo = "fb-placement";
    ids.thirdNetworkRewardedPlacement = "rewardedVideo";
    AdNetworks::Install({admob, audience, third, ids});
  }
  ~FakeNetworks() { AdNetworks::Uninstall(); }

  std::shared_ptr<FakeAdMob> admob = std::make_shared<FakeAdMob>();
  std::shared_ptr<FakeAudienceNetwork> audience = std::make_shared<FakeAudienceNetwork>();
  std::shared_ptr<FakeThirdNetwork> third = std::make_shared<FakeThirdNetwork>();
};

// The level controller's side of its video offers: it records what it hears.
struct FakeLevel : engine::Component, LevelVideoRewards {
  ENGINE_TYPE(FakeLevel, engine::Component)
 public:
  void SkipTheLevel() override { calls.push_back("SkipTheLevel"); }
  void DoubleTheReward() override { calls.push_back("DoubleTheReward"); }
  void RewardedVideoFailed() override { calls.push_back("RewardedVideoFailed"); }
  static void Describe(engine::TypeBuilder<FakeLevel>&) {}
  std::vector<std::string> calls;
};

}  // namespace adstest
