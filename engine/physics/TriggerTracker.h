// Turns the trigger overlaps found after each step into Enter, Stay and Exit
// events. Pairs are kept sorted, so a step's events come out in pair order
// (by trigger handle, then other handle): deterministic for equal histories.
#pragma once

#include <compare>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class TriggerTracker {
 public:
  struct Pair {
    ColliderId trigger;
    ColliderId other;
    auto operator<=>(const Pair&) const = default;
  };

  // `current` holds this step's overlaps in any order, repeats allowed; it is
  // consumed (left holding scratch). Appends the events (user pointers unset).
  void Advance(std::vector<Pair>& current, std::vector<TriggerEvent>& events);
  // Drops every pair involving `collider` without an event.
  void Forget(ColliderId collider);

 private:
  std::vector<Pair> active;
};

}  // namespace engine
