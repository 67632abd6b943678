/*
 * Compares this step's sorted pairs with the previous step's in one merge pass, then keeps the new
 * list for the next call.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace engine {

void TriggerTracker::Advance(std::vector<Pair>& current, std::vector<TriggerEvent>& events) {
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  auto emit = [&events](TriggerPhase phase, const Pair& pair) {
    events.push_back({phase, pair.trigger, pair.other, nullptr, nullptr});
  };
  size_t was = 0, now = 0;
  while (was < active.size() || now < current.size()) {
    // Both lists ascend without repeats, so the smaller head is absent from the other: active {A,
    // B} against current {B, C} gives Exit A, Stay B, Enter C.
    if (now == current.size() || (was < active.size() && active[was] < current[now])) {
      emit(TriggerPhase::Exit, active[was++]);
    } else if (was == active.size() || current[now] < active[was]) {
      emit(TriggerPhase::Enter, current[now++]);
    } else {
      emit(TriggerPhase::Stay, current[now++]);
      ++was;
    }
  }
  active.swap(current);
}

// A forgotten pair that shows up in a later step counts as new and gives Enter.
void TriggerTracker::Forget(ColliderId collider) {
  std::erase_if(active,
                [collider](const Pair& pair) { return pair.trigger == collider || pair.other == collider; });
}

}  // namespace engine
