// What the AdMob client library offers the game: initialisation with an
// application identifier, and one shared rewarded-video object that loads
// with a request and a unit identifier, shows, and raises seven events.
// Events come later on the main thread, never inside the call that caused them.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/AdRequest.h"

struct AdReward {
  double amount = 0;
  std::string type;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; without one it does nothing.
  virtual void Show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;  // the failure message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<const AdReward&> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class AdMobClient {
 public:
  virtual ~AdMobClient() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // The library's one rewarded-video object, the same at every call.
  virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};
