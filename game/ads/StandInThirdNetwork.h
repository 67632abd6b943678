// The third video network as the game meets it, without the library: each
// configured placement that fills becomes ready the configured delay after
// the network starts and again after each of its shows; a shown placement
// runs its length on the video screen, then its result callback hears
// Finished, Skipped or Failed. A placement that is not ready, or that the
// configuration makes fail, reports Failed without a video.
#pragma once

#include <map>
#include <memory>

#include "game/ads/StandInNetwork.h"
#include "game/ads/ThirdNetworkClient.h"

class StandInThirdNetwork : public ThirdNetworkClient,
                            public StandInNetwork,
                            public std::enable_shared_from_this<StandInThirdNetwork> {
 public:
  StandInThirdNetwork(const AdsConfig& config, VideoScreen screen, double now);

  bool IsReady() const override { return IsReady(defaultPlacement_); }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, ShowOptions options) override;

 private:
  void Ready(const std::string& placementId);
  void Ended(const std::string& placementId, const ShowOptions& options, VideoEnd end);

  std::string defaultPlacement_;
  std::map<std::string, bool> fills_;  // by placement
  std::map<std::string, bool> ready_;
};
