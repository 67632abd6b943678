// The steps of a scenario script, as the parser reads them from its lines. A
// script is a scripted player: it waits, taps the UI, moves, looks and shoots,
// checks what the game shows, and uses a few testing aids (writing a profile
// value, loading a scene, calling an operation, damaging or moving things).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "kit/input/InputAction.h"

namespace scenario {

// What a play step aims at or walks to.
struct TargetSpec {
  enum class Kind {
    Enemy,  // the nearest living enemy
    Tag,    // the first active object with the tag
    Name,   // the first active object with the name
    Path    // an object path from a root object, "Canvas/Menu/Play"
  };
  Kind kind = Kind::Path;
  std::string value;  // the tag, name or path; empty for Enemy

  // As the script wrote it, for messages.
  std::string Text() const {
    switch (kind) {
      case Kind::Enemy:
        return "enemy";
      case Kind::Tag:
        return "tag:" + value;
      case Kind::Name:
        return "name:" + value;
      default:
        return value;
    }
  }
};

// Something the game's state either shows or does not.
struct Condition {
  enum class Kind {
    Scene,     // the active scene is `subject`
    Text,      // an active text widget shows exactly `subject`
    NoText,    // no active text widget shows `subject`
    Active,    // the object at path `subject` is active in the hierarchy
    Inactive,  // the object at path `subject` exists and is not active
    Gone,      // there is no object at path `subject` (destroyed, or never there)
    Pref,      // the profile value `subject` reads as the text `value`
    Log,       // a line logged during the run contains `subject`
    NoLog,     // no line logged during the run contains `subject`
    Near,      // `target` is within `number` units of `other`
    Health,    // the hit points of `target` compare to `number` as `comparison` says
    Player,    // the player's flag `subject` is `on`
    Facing,    // the player's view is within `number` degrees of `target`
    WorldHash  // the fingerprint of every active object's pose is `subject`
  };
  enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };
  Kind kind = Kind::Scene;
  std::string subject;
  std::string value;
  TargetSpec target;
  TargetSpec other;
  float number = 0;
  Comparison comparison = Comparison::Equal;
  bool on = true;
};

// A component operation named in a script as TYPE.OPERATION [ARG]. The
// parser checks the type, the operation and the argument's kind.
struct OperationRef {
  std::string type;
  std::string method;
  engine::ArgKind argKind = engine::ArgKind::None;
  engine::MethodArg arg;   // int, float or string arguments
  std::string objectPath;  // an object argument, resolved when the step runs
  bool hasArg = false;

  std::string Text() const { return type + "." + method; }
};

struct WaitStep {
  double seconds = 0;
};
struct WaitUntilStep {
  Condition condition;
  double within = 60;
};
struct ExpectStep {
  Condition condition;
};
struct ClickStep {
  std::string label;
};
struct ClickForStep {
  OperationRef operation;
};
struct ToggleStep {
  std::string labelOrPath;
  bool on = true;
};
struct SliderStep {
  std::string path;
  float value = 0;
};
struct TypeStep {
  std::string path;
  std::string text;
};
struct PressStep {
  std::string action;
};
struct ReleaseStep {
  std::string action;
};
// A key by the name the desktop front end gives it ("R", "Mouse0"), put down or let go.
struct KeyStep {
  std::string key;
  bool down = true;
};
struct HoldStep {
  std::string action;
  double seconds = 0;
};
struct LookStep {
  float yaw = 0;    // degrees, positive to the right
  float pitch = 0;  // degrees, positive up
};
struct AimAtStep {
  TargetSpec target;
};
struct WalkToStep {
  TargetSpec target;
  double within = 60;
};
struct FightStep {
  double within = 60;
};
struct PrefSetStep {
  std::string key;
  std::variant<int, float, std::string> value;
};
struct LoadSceneStep {
  std::string name;
};
struct CallStep {
  OperationRef operation;
  bool everyComponent = false;  // call-all: every active component of the type
  // call-each-frame: the TYPE component on the target's object, in every
  // frame for `seconds` (as a weapon held on a bomb calls it).
  bool onTarget = false;
  TargetSpec target;
  double seconds = 0;
};
struct EnableStep {
  std::string type;
  TargetSpec target;  // only components on the target's object tree
  bool onTarget = false;
};
struct DamageStep {
  TargetSpec target;
  float amount = 0;
};
struct TeleportStep {
  TargetSpec target;
};
struct InvulnerableStep {
  bool on = true;
};
// The run's random seed, as a script's first line (a recorded session's):
// the game starts with it unless the command line gives one.
struct SeedStep {
  std::uint32_t seed = 1;
};
// The player quits and starts the game again: a new game from its first scene on the same profile.
struct RestartStep {};
// A gamepad button tapped through the window's virtual game controller.
struct PadStep {
  kit::GamepadControl button = kit::GamepadControl::A;
};
struct ScreenshotStep {
  std::string path;  // a PNG file, relative to the working folder
};

using StepAction =
    std::variant<WaitStep, WaitUntilStep, ExpectStep, ClickStep, ClickForStep, ToggleStep, SliderStep,
                 TypeStep, PressStep, ReleaseStep, KeyStep, HoldStep, LookStep, AimAtStep, WalkToStep,
                 FightStep, PrefSetStep, LoadSceneStep, CallStep, EnableStep, DamageStep, TeleportStep,
                 InvulnerableStep, ScreenshotStep, PadStep, RestartStep, SeedStep>;

struct Step {
  int line = 0;  // 1-based line of the script
  StepAction action;
  std::string source;            // the step as written, without a leading "and"
  bool sameFrameAsNext = false;  // the next line starts with "and": both act in one frame
};

using Script = std::vector<Step>;

// Shortcuts no player has (pref-set, load-scene, call, enable, damage,
// teleport, invulnerable): a recorded session writes them as they were played.
bool IsTestingAid(const StepAction& action);
// Acts that take exactly the one frame in which their input lands, and so may
// share it with the act before or after them through "and".
bool ActsInOneFrame(const StepAction& action);

}  // namespace scenario
