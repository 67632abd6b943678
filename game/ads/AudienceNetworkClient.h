// What the Audience Network client library offers the game: rewarded-video
// objects made for a placement, registered with a game object, given eight
// callbacks, loaded, shown and disposed. Callbacks come later on the main
// thread, never inside the call that caused them; a disposed object makes no
// more calls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

struct RewardedVideoAdCallbacks {
  std::function<void()> didLoad;
  std::function<void(const std::string&)> didFailWithError;  // the error text
  std::function<void()> willLogImpression;
  std::function<void()> didClick;
  std::function<void()> didSucceed;  // the ad server validated the reward
  std::function<void()> didFail;     // it did not, or did not answer
  std::function<void()> didClose;
  std::function<void()> activityDestroyed;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  virtual void Register(engine::GameObject& owner) = 0;
  virtual void SetCallbacks(RewardedVideoAdCallbacks callbacks) = 0;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Dispose() = 0;
};

class AudienceNetworkClient {
 public:
  virtual ~AudienceNetworkClient() = default;

  virtual std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const std::string& placementId) = 0;
};
