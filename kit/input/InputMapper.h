// The player's input as every kit and weapon component reads it: which
// actions are held, which were pressed this frame, the move and look axes.
//
// It samples its sources lazily, once per frame, on the first question asked
// in that frame, so a FixedUpdate, an Update and a LateUpdate all see the same
// state whatever order they run in. Pressed is true in exactly one frame: the
// first sampled frame in which the action is held after not being held, or in
// which a source reports a press (taps shorter than a frame count too).
// Asked from a fixed step, Pressed answers for the fixed steps instead: a
// press is true in the first fixed step after it, whichever frame runs that
// step, so frames that run no fixed step keep it for the next one, and of a
// frame that runs two only the first sees it.
//
// While the component is disabled it reports nothing held, pressed or moved
// (what its sources gave meanwhile is dropped).
//
// Sources: the built-in ScriptedInput, plus source components (keyboard and
// mouse, touch buttons) that register themselves. Registered sources are kept
// by reference to their component, so one that is destroyed drops out.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/input/InputFrame.h"
#include "kit/input/ScriptedInput.h"

namespace kit {

class InputMapper : public engine::Component {
  ENGINE_TYPE(InputMapper, engine::Component)
 public:
  // A game controller's look speed, times its sources' own rate (the stored
  // "GamepadSensitivity" when enabled); the mouse is not scaled by it.
  float gamepadSensitivity = 1;
  static constexpr float kMinGamepadSensitivity = 0.1f, kMaxGamepadSensitivity = 5.0f;
  void ApplyGamepadSensitivitySetting();

  bool Held(InputAction action);
  bool Pressed(InputAction action);
  // Move axes are held to -1..1; look axes are look units (see InputAxis).
  float Axis(InputAxis axis);
  // Exact view turns this frame (x yaw, y pitch, degrees), from scripted looks.
  engine::Vec3 LookDegrees();

  // `source` must be a component implementing InputSource; adding it twice is harmless.
  void AddSource(engine::Component& source);
  void RemoveSource(engine::Component& source);
  ScriptedInput& scripted() { return scripted_; }

  // Hears every mapper's input once per sampled frame, as the game reads it
  // (the session recorder); an empty function for none.
  using SampleObserver = std::function<void(const InputMapper&, const InputFrame&)>;
  static void ObserveSamples(SampleObserver observer);

  static void Describe(engine::TypeBuilder<InputMapper>& t) {
    t.Field("gamepadSensitivity", &InputMapper::gamepadSensitivity, kMinGamepadSensitivity,
            kMaxGamepadSensitivity)
        .Method("ApplyGamepadSensitivitySetting", &InputMapper::ApplyGamepadSensitivitySetting);
  }

 protected:
  void OnEnable() override { ApplyGamepadSensitivitySetting(); }

 private:
  const InputFrame& Sampled();

  std::vector<engine::Ref<engine::Component>> sources_;
  ScriptedInput scripted_;
  InputFrame frame_;
  std::bitset<kActionCount> pressed_;
  // For each action's last press, the fixed clock of the last step before it:
  // the press belongs to the fixed step that follows that one.
  std::array<double, kActionCount> pressedAfterStep_{};
  std::bitset<kActionCount> everPressed_;
  long long sampledFrame_ = -1;
};

}  // namespace kit
