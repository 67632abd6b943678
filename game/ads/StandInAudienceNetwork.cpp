/*
 * Gives each new video only a weak pointer to this network, so videos do not keep it alive.
 */
#include "game/ads/StandInAudienceNetwork.h"

#include "game/ads/StandInAudienceVideo.h"

std::shared_ptr<RewardedVideoAd> StandInAudienceNetwork::CreateRewardedVideoAd(
    const std::string& placementId) {
  return std::make_shared<StandInAudienceVideo>(std::weak_ptr<StandInNetwork>(shared_from_this()),
                                                placementId);
}
