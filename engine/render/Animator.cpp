/*
 * Ties the component's lifecycle to its state machine: enabling hands over the controller, each
 * update passes on the speed and then the delta time, and disabling detaches it.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // While inactive only the field changes; OnEnable hands it to the machine later.
  if (isActiveAndEnabled()) machine_.SetController(controller_);
}

bool Animator::Play(const std::string& state) {
  if (machine_.Play(state)) return true;
  const std::string where = gameObject() ? " on '" + gameObject()->Path() + "'" : std::string();
  Log::Warning("Animator" + where + ": cannot play '" + state +
               "': " + (isInitialized() ? "the controller has no such state" : "not initialised"));
  return false;
}

void Animator::OnEnable() { machine_.SetController(controller_); }

void Animator::Update() {
  // Copied every frame because speed is a public field, which can change without a call.
  machine_.SetSpeed(speed);
  machine_.Update(Time::deltaTime());
}

void Animator::OnDisable() { machine_.SetController(nullptr); }

}  // namespace engine
