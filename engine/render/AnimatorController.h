// An animator's state graph, loaded from JSON. Only triggers drive it:
//
//   {
//     "name": "Rifle",                      optional
//     "default": "Idle",                    required, a state name
//     "states": [                           required, at least one
//       { "name": "Idle", "length": 1.0, "loop": true },
//       { "name": "Fire", "length": 0.25, "speed": 1.5, "onEnd": "Idle" }
//     ],
//     "transitions": [                      optional
//       { "from": "Idle", "trigger": "Fire", "to": "Fire" },
//       { "from": "Any", "trigger": "Die", "to": "Dead" }
//     ]
//   }
//
// length is in seconds (> 0); loop defaults to false; speed is a multiplier
// (>= 0, default 1); onEnd names the state to switch to when the state's
// normalised time reaches 1. "Any" is reserved for a transition's "from".
// Transitions are kept in file order; the runtime gives "Any" transitions
// priority over a state's own.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class LoadContext;

class AnimatorController {
 public:
  struct ParseResult;

  static constexpr int kAnyState = -1;
  static constexpr int kNoState = -1;
  static constexpr std::string_view kAnyStateName = "Any";

  struct State {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    int onEnd = kNoState;  // state index
  };

  struct Transition {
    int from = kAnyState;  // state index or kAnyState
    std::string trigger;
    int to = 0;  // state index
  };

  // Errors name the offending field, e.g. "transitions[2].to: unknown state 'Reolad'".
  static ParseResult FromJson(const nlohmann::json& root);
  // A controller file by content path, read like every content file (inside the
  // content folder, within its size and depth limits). Null, with the file and the
  // reason in `ctx`, when the file is missing, not JSON or not a controller.
  static std::shared_ptr<const AnimatorController> LoadAsset(AssetDatabase& assets, const std::string& path,
                                                             LoadContext& ctx);

  const std::string& Name() const { return name_; }
  const std::vector<State>& States() const { return states_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }
  // Index of the named state, or kNoState.
  int FindState(std::string_view name) const;

 private:
  // Only parsing builds controllers, so every one has a valid default state.
  AnimatorController() = default;

  std::string ParseStates(const nlohmann::json& root);
  std::string ParseState(const nlohmann::json& object, const std::string& path);
  std::string ResolveOnEnd(const nlohmann::json& states);
  std::string ParseTransitions(const nlohmann::json& root);
  std::string ParseTransition(const nlohmann::json& object, const std::string& path);
  std::string StateField(const nlohmann::json& object, const std::string& path, const char* key,
                         bool allowAny, int& index) const;

  std::string name_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

// Either a controller or the reason there is none.
struct AnimatorController::ParseResult {
  std::optional<AnimatorController> controller;
  std::string error;

  bool Ok() const { return controller.has_value(); }
};

}  // namespace engine
