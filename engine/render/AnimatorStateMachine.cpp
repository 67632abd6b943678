/*
 * Moves a controller's current state along by triggers and time, with each switch going through
 * Enter. Current() needs a controller, so the methods that use it test for one first.
 */
#include "engine/render/AnimatorStateMachine.h"

#include <cmath>

namespace engine {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  triggers_.clear();
  // Without a controller, index 0 is only a filler that must not reach Current().
  Enter(controller_ ? controller_->DefaultState() : 0, 0.0);
}

void AnimatorStateMachine::SetSpeed(float speed) {
  if (std::isfinite(speed)) speed_ = std::max(speed, 0.0f);
}

void AnimatorStateMachine::SetTrigger(std::string_view name) {
  // triggers_ is a set, so two calls before the next Update fire one transition, though both are
  // logged.
  triggers_.emplace(name);
  if (triggerLog_.size() >= kTriggerLogSize) triggerLog_.pop_front();
  triggerLog_.push_back({std::string(name), nextTriggerOrder_++});
}

void AnimatorStateMachine::ResetTrigger(std::string_view name) {
  const auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

bool AnimatorStateMachine::IsTriggerSet(std::string_view name) const { return triggers_.contains(name); }

void AnimatorStateMachine::Update(float dt) {
  if (!enabled_ || !controller_ || !std::isfinite(dt) || dt < 0.0f) return;
  TakeTriggerTransition();
  // With dt 0.1, speed 2 and state speed 1.5, time grows by 0.3.
  time_ += static_cast<double>(dt) * speed_ * Current().speed;
  TakeEndTransition();
}

bool AnimatorStateMachine::Play(std::string_view stateName) {
  const int state = controller_ ? controller_->FindState(stateName) : AnimatorController::kNoState;
  if (state == AnimatorController::kNoState) return false;
  Enter(state, 0.0);
  return true;
}

const std::string& AnimatorStateMachine::CurrentStateName() const {
  static const std::string none;
  return controller_ ? Current().name : none;
}

float AnimatorStateMachine::NormalizedTime() const {
  return controller_ ? static_cast<float>(time_ / Current().length) : 0.0f;
}

void AnimatorStateMachine::Enter(int state, double time) {
  state_ = state;
  time_ = time;
}

void AnimatorStateMachine::TakeTriggerTransition() {
  // The state's own transitions are tried only if no "Any" transition fired; a second set trigger
  // waits for a later Update.
  if (!TryTransitions(AnimatorController::kAnyState)) TryTransitions(state_);
}

bool AnimatorStateMachine::TryTransitions(int from) {
  for (const AnimatorController::Transition& transition : controller_->Transitions()) {
    if (transition.from != from) continue;
    const auto trigger = triggers_.find(transition.trigger);
    if (trigger == triggers_.end()) continue;
    triggers_.erase(trigger);
    Enter(transition.to, 0.0);
    return true;
  }
  return false;
}

void AnimatorStateMachine::TakeEndTransition() {
  const AnimatorController::State& state = Current();
  if (state.onEnd == AnimatorController::kNoState || time_ < state.length) return;
  // The overshoot, converted from this state's speed to the next one's. Time only reaches the
  // length when the state's speed is positive, so the division is safe.
  const double overshoot = (time_ - state.length) / state.speed;
  const int next = state.onEnd;
  // For length 0.25, speed 1.5 and time 0.40, the overshoot is 0.1 seconds, so a next state at
  // speed 2 starts at 0.2. One link is followed per Update, even if that start is already past the
  // next state's end.
  Enter(next, overshoot * controller_->States()[next].speed);
}

}  // namespace engine
