// AdMob as the game meets it, without the library: a load completes after
// the configured delay with a fill or the configured failure; a shown video
// opens and starts, runs its length on the video screen and then reports its
// reward (when earned) and its close. Each load request is logged with its
// unit and settings, so a tester can read what was asked.
#pragma once

#include <memory>

#include "game/ads/AdMobClient.h"
#include "game/ads/StandInNetwork.h"

class StandInAdMob : public AdMobClient,
                     public RewardBasedVideoAd,
                     public StandInNetwork,
                     public std::enable_shared_from_this<StandInAdMob> {
 public:
  StandInAdMob(const AdsConfig& config, VideoScreen screen, double now)
      : StandInNetwork(config.admob, std::move(screen), now),
        reward_{config.rewardAmount, config.rewardType} {}

  void Initialize(const std::string& appId) override;
  std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return shared_from_this(); }
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

 private:
  void Open();
  void Ended(VideoEnd end);

  AdReward reward_;
  bool loaded_ = false;
  bool opened_ = false;          // the shown video has reported its opening
  unsigned long long load_ = 0;  // the latest request; an older one's answer is dropped
};
