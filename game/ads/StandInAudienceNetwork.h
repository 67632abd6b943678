// Audience Network as the game meets it, without the library: each
// rewarded-video object loads after the configured delay (a fill or the
// configured error), and a shown one logs its impression, runs its length on
// the video screen and then reports in the network's order: the server's
// answer (validated, not validated, or none), the close, the activity's end.
// A disposed object makes no more calls.
#pragma once

#include <memory>

#include "game/ads/AudienceNetworkClient.h"
#include "game/ads/StandInNetwork.h"

class StandInAudienceNetwork : public AudienceNetworkClient,
                               public StandInNetwork,
                               public std::enable_shared_from_this<StandInAudienceNetwork> {
 public:
  StandInAudienceNetwork(const AdsConfig& config, VideoScreen screen, double now)
      : StandInNetwork(config.audienceNetwork, std::move(screen), now) {}

  std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const std::string& placementId) override;
};
