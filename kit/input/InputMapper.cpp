/*
 * Merges scripted input and registered sources into one cached frame that the questions read. Each
 * question goes through Sampled, which gathers at most once per frame count, clamps the move axes,
 * finds new presses by comparing with the previous frame and stamps them with the fixed clock.
 * Pressed then answers from the press bits or, within a fixed step, from those stamps. The sample
 * observer is shared by all mappers.
 */
#include "kit/input/InputMapper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kit/platform/KitProfileKeys.h"
#include "kit/platform/StoredSetting.h"

namespace kit {

void InputMapper::ApplyGamepadSensitivitySetting() {
  if (const auto stored = StoredSetting::Number(profilekeys::kGamepadSensitivity, kMinGamepadSensitivity,
                                                kMaxGamepadSensitivity))
    gamepadSensitivity = *stored;
}

namespace {
InputMapper::SampleObserver& Observer() {
  static InputMapper::SampleObserver observer;
  return observer;
}
}  // namespace

void InputMapper::ObserveSamples(SampleObserver observer) { Observer() = std::move(observer); }

bool InputMapper::Held(InputAction action) { return Sampled().IsHeld(action); }

bool InputMapper::Pressed(InputAction action) {
  Sampled();
  const auto bit = static_cast<std::size_t>(action);
  if (!engine::Time::inFixedTimeStep()) return pressed_.test(bit);
  // With 0.02 s steps, a press stamped 1.00 is true in the step at 1.02 (0.02 < 0.03) and false in
  // the one at 1.04. everPressed_ keeps the initial zero stamps from passing for presses in the
  // first step.
  const double sinceStep = engine::Time::fixedTimeAsDouble() - pressedAfterStep_[bit];
  return everPressed_.test(bit) && sinceStep > 0 && sinceStep < 1.5 * engine::Time::fixedDeltaTime();
}

float InputMapper::Axis(InputAxis axis) { return Sampled().Axis(axis); }

engine::Vec3 InputMapper::LookDegrees() { return Sampled().lookDegrees; }

void InputMapper::AddSource(engine::Component& source) {
  if (!dynamic_cast<InputSource*>(&source)) {
    engine::Log::Error("InputMapper: " + source.Type().name + " is not an input source");
    return;
  }
  // Removing first keeps one entry per source, so none is asked twice in a frame.
  RemoveSource(source);
  sources_.emplace_back(&source);
}

void InputMapper::RemoveSource(engine::Component& source) {
  std::erase_if(sources_, [&](const engine::Ref<engine::Component>& r) { return r == &source || !r; });
}

const InputFrame& InputMapper::Sampled() {
  long long frame = engine::Time::frameCount();
  if (frame == sampledFrame_) return frame_;
  sampledFrame_ = frame;
  // Taken before the frame is cleared. A disabled frame is stored empty, so an action still held
  // on enabling again counts as a new press.
  std::bitset<kActionCount> wasHeld = frame_.held;
  frame_ = {};
  scripted_.Contribute(frame_);
  for (const auto& ref : sources_)
    if (auto* source = dynamic_cast<InputSource*>(ref.Get())) source->Contribute(frame_);
  // Switched off (a video over the game): the sources are drained and nothing reaches the player.
  if (!enabled()) frame_ = {};
  for (InputAxis axis : {InputAxis::Horizontal, InputAxis::Vertical}) {
    float& value = frame_.axes[static_cast<std::size_t>(axis)];
    value = engine::Mathf::Clamp(value, -1.0f, 1.0f);
  }
  pressed_ = frame_.pressed | (frame_.held & ~wasHeld);
  // Asked first within a fixed step, this frame's presses belong to it; otherwise to the next one.
  const double lastStep = engine::Time::fixedTimeAsDouble() -
                          (engine::Time::inFixedTimeStep() ? engine::Time::fixedDeltaTime() : 0.0);
  for (std::size_t bit = 0; bit < kActionCount; ++bit)
    if (pressed_.test(bit)) pressedAfterStep_[bit] = lastStep;
  everPressed_ |= pressed_;
  if (Observer()) Observer()(*this, frame_);
  return frame_;
}

}  // namespace kit
