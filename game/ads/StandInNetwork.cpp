/*
 * Keeps a time-ordered queue of delayed calls and passes videos to the screen callback. Later
 * stamps a call against the time last given to Advance, which runs it once due.
 */
#include "game/ads/StandInNetwork.h"

#include <algorithm>

void StandInNetwork::Later(double delay, std::function<void()> call) {
  pending_.push_back({now_ + delay, nextOrder_++, std::move(call)});
}

void StandInNetwork::Advance(double now) {
  now_ = now;
  // Due calls leave pending_ before they run, since one may call Later and grow that vector.
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const Pending& p) { return p.due > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  // Equal due times run in the order they were queued.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.call();
}

bool StandInNetwork::PlayVideo(const std::string& title, bool endsEarly,
                               std::function<void(VideoEnd)> ended) {
  return screen_ && screen_({title, behaviour_.videoLength, Asks(), endsEarly, std::move(ended)});
}
