/*
 * Plays the part of a video network by keeping a readiness flag per placement. Ready queues a load
 * that sets the flag, Show needs the flag and clears it once a video is on screen, and Ended
 * queues the next load and reports the result. Failures are queued too, so the result callback
 * never runs inside Show.
 */
#include "game/ads/StandInThirdNetwork.h"

StandInThirdNetwork::StandInThirdNetwork(const AdsConfig& config, VideoScreen screen, double now)
    : StandInNetwork(config.thirdNetwork, std::move(screen), now),
      defaultPlacement_(config.defaultPlacement),
      fills_(config.placements) {
  // An empty network has placements that never fill.
  if (!behaviour().fills) fills_.clear();
  for (const auto& [placement, fills] : fills_) Ready(placement);
}

// The library readies its placements by itself, after a while.
void StandInThirdNetwork::Ready(const std::string& placementId) {
  if (!fills_[placementId]) return;
  Later(behaviour().loadDelay, [this, placementId] { ready_[placementId] = true; });
}

bool StandInThirdNetwork::IsReady(const std::string& placementId) const {
  auto it = ready_.find(placementId);
  return it != ready_.end() && it->second;
}

void StandInThirdNetwork::Show(const std::string& placementId, ShowOptions options) {
  auto fail = [options] {
    if (options.resultCallback) options.resultCallback(ShowResult::Failed);
  };
  if (!IsReady(placementId) || behaviour().show == "failed") {
    Later(0, fail);
    return;
  }
  // The video may outlive this network, so its end callback holds only a weak reference.
  const std::weak_ptr<StandInThirdNetwork> self = weak_from_this();
  const bool early = behaviour().show == "skipped";
  if (!PlayVideo("Video network rewarded video", early, [self, placementId, options](VideoEnd end) {
        if (auto network = self.lock()) network->Ended(placementId, options, end);
      })) {
    Later(0, fail);
    return;
  }
  // Reached only when the video got the screen; a refused show leaves the placement ready.
  ready_[placementId] = false;
}

void StandInThirdNetwork::Ended(const std::string& placementId, const ShowOptions& options, VideoEnd end) {
  ShowResult result = end == VideoEnd::Watched ? ShowResult::Finished : ShowResult::Skipped;
  // Without asking, the configured outcome replaces how the video ended, but an interruption
  // overrides both.
  if (!Asks()) result = behaviour().show == "finished" ? ShowResult::Finished : ShowResult::Skipped;
  if (end == VideoEnd::Interrupted) result = ShowResult::Failed;
  Ready(placementId);
  if (options.resultCallback) options.resultCallback(result);
}
