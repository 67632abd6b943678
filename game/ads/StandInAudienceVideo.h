// One stand-in Audience Network rewarded-video object (see StandInAudienceNetwork).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/ads/AudienceNetworkClient.h"
#include "game/ads/StandInNetwork.h"

class StandInAudienceVideo : public RewardedVideoAd,
                             public std::enable_shared_from_this<StandInAudienceVideo> {
 public:
  StandInAudienceVideo(std::weak_ptr<StandInNetwork> network, std::string placementId)
      : network_(std::move(network)), placementId_(std::move(placementId)) {}

  void Register(engine::GameObject& owner) override { owner_.Reset(&owner); }
  void SetCallbacks(RewardedVideoAdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void LoadAd() override;
  void Show() override;
  void Dispose() override;

 private:
  void Ended(VideoEnd end);
  // Calls a callback unless disposed or its object is gone; a copy, since it may dispose this object.
  void Call(std::function<void()> RewardedVideoAdCallbacks::*callback) const;

  std::weak_ptr<StandInNetwork> network_;
  std::string placementId_;
  engine::Ref<engine::GameObject> owner_;
  RewardedVideoAdCallbacks callbacks_;
  bool loaded_ = false;
  bool disposed_ = false;
};
