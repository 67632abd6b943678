// Runs an AnimatorController on layer 0: one current state, its time, and the
// set triggers. Transitions are instant (no blending).
//
// Update(dt) first takes at most one trigger transition: "Any" transitions in
// file order, then the current state's own; the first whose trigger is set
// fires, consumes that trigger and enters its target at time 0 (an "Any"
// transition into the current state restarts it). This happens even when dt
// or the speed is 0 - only time is frozen. Then the state's time grows by
// dt * speed * state speed, and a state with onEnd whose normalised time has
// reached 1 switches to that state, carrying the overshoot over.
//
// A trigger stays set until a transition consumes it or ResetTrigger clears
// it; triggers no transition uses are kept and never fire anything.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/AnimatorController.h"

namespace engine {

class AnimatorStateMachine {
 public:
  struct TriggerRecord {
    std::string name;
    std::uint64_t order = 0;  // 0 for the first SetTrigger call since construction
  };
  // The trigger log keeps this many of the most recent calls.
  static constexpr size_t kTriggerLogSize = 1024;

  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

  // Enters the controller's default state at time 0 and clears set triggers. Null detaches.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  bool IsInitialized() const { return controller_ != nullptr; }

  // A disabled machine ignores Update; triggers can still be set. Default enabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Playback rate, >= 0 (negative clamps to 0, non-finite is ignored). Default 1.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // dt in seconds; negative or non-finite dt does nothing.
  void Update(float dt);
  // Enters the named state at time 0; false (and no change) for an unknown state.
  bool Play(std::string_view stateName);

  // Empty when not initialised.
  const std::string& CurrentStateName() const;
  // Time in the current state divided by its length. Counts on past 1: for a looping state
  // 1.5 is halfway through the second loop; a finished one-shot keeps growing.
  float NormalizedTime() const;

  const std::deque<TriggerRecord>& TriggerLog() const { return triggerLog_; }
  void ClearTriggerLog() { triggerLog_.clear(); }

 private:
  const AnimatorController::State& Current() const { return controller_->States()[state_]; }
  void Enter(int state, double time);
  void TakeTriggerTransition();
  bool TryTransitions(int from);
  void TakeEndTransition();

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = 0;
  // Seconds of state time, already scaled by both speeds. Double, so a state looping for
  // hours still advances by small frame times.
  double time_ = 0.0;
  bool enabled_ = true;
  float speed_ = 1.0f;
  std::set<std::string, std::less<>> triggers_;
  std::deque<TriggerRecord> triggerLog_;
  std::uint64_t nextTriggerOrder_ = 0;
};

}  // namespace engine
