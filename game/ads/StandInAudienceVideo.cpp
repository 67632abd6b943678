#include "game/ads/StandInAudienceVideo.h"

#include "engine/core/Log.h"

void StandInAudienceVideo::LoadAd() {
  auto network = network_.lock();
  if (!network || disposed_) return;
  engine::Log::Info("Audience Network stand-in: loading placement " + placementId_);
  const std::weak_ptr<StandInAudienceVideo> self = weak_from_this();
  const StandInBehaviour& b = network->behaviour();
  // The settings are copied when the load is asked for, so the answer does not depend on the
  // reference b.
  network->Later(b.loadDelay, [self, fills = b.fills, failure = b.failure] {
    auto video = self.lock();
    if (!video || video->disposed_ || !video->owner_) return;
    video->loaded_ = fills;
    if (fills) {
      video->Call(&RewardedVideoAdCallbacks::didLoad);
    } else if (auto failed = video->callbacks_.didFailWithError) {
      failed(failure);
    }
  });
}

void StandInAudienceVideo::Show() {
  auto network = network_.lock();
  if (!network || disposed_ || !loaded_) return;
  const std::weak_ptr<StandInAudienceVideo> self = weak_from_this();
  const bool early = network->behaviour().show == "closedEarly";
  if (!network->PlayVideo("Audience Network rewarded video", early, [self](VideoEnd end) {
        if (auto video = self.lock()) video->Ended(end);
      }))
    return;
  loaded_ = false;
  network->Later(0, [self] {
    if (auto video = self.lock()) video->Call(&RewardedVideoAdCallbacks::willLogImpression);
  });
}

void StandInAudienceVideo::Ended(VideoEnd end) {
  auto network = network_.lock();
  if (!network) return;
  using C = RewardedVideoAdCallbacks;
  // With "notValidated" and no asking, didFail, didClose and activityDestroyed follow in turn;
  // "closedEarly" skips the server's answer.
  std::string outcome = network->behaviour().show;
  if (network->Asks()) outcome = end == VideoEnd::Watched ? "validated" : "closedEarly";
  if (end == VideoEnd::Interrupted) outcome = "destroyed";
  if (outcome == "validated") Call(&C::didSucceed);
  if (outcome == "notValidated") Call(&C::didFail);
  if (outcome != "destroyed") Call(&C::didClose);
  // If the didClose handler disposed the video, Call drops this one.
  Call(&C::activityDestroyed);
}

void StandInAudienceVideo::Call(std::function<void()> RewardedVideoAdCallbacks::*callback) const {
  if (disposed_ || !owner_) return;
  // Runs a copy, because didClose may lead to Dispose, which empties callbacks_ during the call.
  if (const std::function<void()> call = callbacks_.*callback) call();
}

void StandInAudienceVideo::Dispose() {
  disposed_ = true;
  callbacks_ = {};
}
