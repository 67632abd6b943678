/*
 * Imitates AdMob's events through delayed calls: LoadAd answers later with a fill or a failure,
 * Show starts the video and queues its opening, and Ended reports any reward, then the close.
 */
#include "game/ads/StandInAdMob.h"

#include "engine/core/Log.h"

void StandInAdMob::Initialize(const std::string& appId) {
  engine::Log::Info("AdMob stand-in: initialised with application " + appId);
}

void StandInAdMob::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  engine::Log::Info("AdMob stand-in: loading unit " + adUnitId + " with " + request.SettingsText());
  // With two requests waiting load_ is 2, so the first answer, holding 1, is dropped.
  const unsigned long long load = ++load_;
  Later(behaviour().loadDelay, [this, load] {
    if (load != load_) return;
    loaded_ = behaviour().fills;
    if (loaded_)
      OnAdLoaded.Raise();
    else
      OnAdFailedToLoad.Raise(behaviour().failure);
  });
}

void StandInAdMob::Show() {
  if (!loaded_) return;
  const std::weak_ptr<StandInAdMob> self = weak_from_this();
  const bool early = behaviour().show == "closedEarly";
  if (!PlayVideo("AdMob rewarded video", early, [self](VideoEnd end) {
        if (auto admob = self.lock()) admob->Ended(end);
      }))
    return;
  loaded_ = false;
  opened_ = false;
  Later(0, [this] { Open(); });
}

void StandInAdMob::Open() {
  // Both the queued call and Ended come here; the first one raises the events.
  if (opened_) return;
  opened_ = true;
  OnAdOpening.Raise();
  OnAdStarted.Raise();
}

void StandInAdMob::Ended(VideoEnd end) {
  Open();  // a video that ends at once still opens first
  // Watching to the end is required either way; the configured outcome decides only when Asks() is
  // false.
  const bool rewarded = end == VideoEnd::Watched && (Asks() || behaviour().show == "rewarded");
  if (rewarded) OnAdRewarded.Raise(reward_);
  OnAdClosed.Raise();
}
