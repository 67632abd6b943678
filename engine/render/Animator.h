// Drives its object's animation state on layer 0 from an AnimatorController
// (see AnimatorStateMachine for how triggers and state time behave).
//
// The state advances in Update by the game's deltaTime times `speed`, so its
// time stands still at time scale 0, though triggers still switch states.
// As in the usual engine, the animator runs only while enabled on an active
// object: each time it becomes so it starts over in the controller's default
// state with no trigger set, and while it is not it is uninitialised (no
// state; triggers set then are dropped). Every SetTrigger call is logged
// (TriggerLog), whether or not anything uses it.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorStateMachine.h"

namespace engine {

class Animator : public Component {
  ENGINE_TYPE(Animator, Component)
 public:
  // Playback rate; negative counts as 0. Default 1.
  float speed = 1.0f;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Takes effect at once when enabled (default state, triggers cleared); null detaches.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // True while enabled with a controller.
  bool isInitialized() const { return machine_.IsInitialized(); }

  void SetTrigger(const std::string& name) { machine_.SetTrigger(name); }
  void ResetTrigger(const std::string& name) { machine_.ResetTrigger(name); }
  bool IsTriggerSet(const std::string& name) const { return machine_.IsTriggerSet(name); }
  // Enters the named state at time 0; false (and a log line) when uninitialised or for a state
  // the controller lacks.
  bool Play(const std::string& state);

  // Empty when not initialised.
  const std::string& CurrentStateName() const { return machine_.CurrentStateName(); }
  // Time in the current state over its length; keeps counting past 1 (see AnimatorStateMachine).
  float GetCurrentStateNormalizedTime() const { return machine_.NormalizedTime(); }

  // Oldest first; kept across controller changes and re-enabling.
  const std::deque<AnimatorStateMachine::TriggerRecord>& TriggerLog() const { return machine_.TriggerLog(); }

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
  }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const AnimatorController> controller_;  // a controller file's content path
  AnimatorStateMachine machine_;
};

}  // namespace engine
