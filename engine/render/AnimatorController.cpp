/*
 * Builds a controller from JSON, turning state names into indices into the state list. FromJson
 * parses all states first, then the default state, the onEnd links and the transitions, since each
 * of those looks names up in the finished list. Helpers return an empty string on success or a
 * message starting with the field's path, and the first message ends the parse, so a partly filled
 * controller is never returned. LoadAsset wraps this for content files and passes errors to the
 * load context.
 */
#include "engine/render/AnimatorController.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadContext.h"

namespace engine {

using nlohmann::json;

namespace {
// An empty path means the root object, so the key stands alone: "default" at the root,
// "states[1].onEnd" inside a state.
std::string Field(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

std::string Indexed(const char* key, size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

std::string ReadName(const json& object, const std::string& path, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) return Field(path, key) + ": missing";
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    return Field(path, key) + ": expected a non-empty string";
  }
  out = it->get<std::string>();
  return {};
}

// Leaves `out` alone when the key is absent.
std::string ReadNumber(const json& object, const std::string& path, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  // NAN replaces non-numbers so that the one check below rejects wrong types as well as values a
  // float cannot hold, such as 1e39.
  const double value = it->is_number() ? it->get<double>() : NAN;
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return Field(path, key) + ": expected a finite number";
  }
  out = static_cast<float>(value);
  return {};
}

// An absent key keeps the caller's default, as in ReadNumber; 0 and 1 are rejected rather than
// converted.
std::string ReadBool(const json& object, const std::string& path, const char* key, bool& out) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (!it->is_boolean()) return Field(path, key) + ": expected true or false";
  out = it->get<bool>();
  return {};
}

AnimatorController::ParseResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }
}  // namespace

AnimatorController::ParseResult AnimatorController::FromJson(const json& root) {
  if (!root.is_object()) return Failure("controller: expected a JSON object");
  AnimatorController controller;
  if (root.contains("name")) {
    if (!root["name"].is_string()) return Failure("name: expected a string");
    controller.name_ = root["name"].get<std::string>();
  }
  std::string error = controller.ParseStates(root);
  if (error.empty()) error = controller.StateField(root, "", "default", false, controller.defaultState_);
  // Indexing a const json requires the key to exist, which ParseStates has established if error is
  // still empty.
  if (error.empty()) error = controller.ResolveOnEnd(root["states"]);
  if (error.empty()) error = controller.ParseTransitions(root);
  if (!error.empty()) return Failure(std::move(error));
  return {std::move(controller), {}};
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadAsset(AssetDatabase& assets,
                                                                        const std::string& path,
                                                                        LoadContext& ctx) {
  std::string error;
  const std::optional<json> root = assets.ReadJson(path, error);
  if (!root) {
    ctx.Error(error);
    return nullptr;
  }
  ParseResult result = FromJson(*root);
  if (!result.Ok()) {
    ctx.Error(path + ": " + result.error);
    return nullptr;
  }
  // make_shared can build this because only the default constructor is private; the implicit move
  // constructor is public.
  return std::make_shared<const AnimatorController>(std::move(*result.controller));
}

// A linear search whose first match is the only one, since ParseState rejects duplicate names.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return kNoState;
}

std::string AnimatorController::ParseStates(const json& root) {
  const auto it = root.find("states");
  if (it == root.end() || !it->is_array() || it->empty()) return "states: expected a non-empty array";
  for (size_t i = 0; i < it->size(); ++i) {
    std::string error = ParseState((*it)[i], Indexed("states", i));
    if (!error.empty()) return error;
  }
  return {};
}

std::string AnimatorController::ParseState(const json& object, const std::string& path) {
  if (!object.is_object()) return path + ": expected an object";
  State state;
  std::string error = ReadName(object, path, "name", state.name);
  if (error.empty() && state.name == kAnyStateName) error = path + ".name: 'Any' is reserved for transitions";
  // Only earlier states are in states_ at this point, so the second of two equal names gets the
  // error.
  if (error.empty() && FindState(state.name) != kNoState) {
    error = path + ".name: duplicate state '" + state.name + "'";
  }
  // ReadNumber treats an absent key as optional, so the required length needs its own check;
  // otherwise the default of 1 would pass unnoticed.
  if (error.empty() && !object.contains("length")) error = path + ".length: missing";
  if (error.empty()) error = ReadNumber(object, path, "length", state.length);
  if (error.empty() && state.length <= 0.0f) error = path + ".length: must be greater than 0";
  if (error.empty()) error = ReadBool(object, path, "loop", state.loop);
  if (error.empty()) error = ReadNumber(object, path, "speed", state.speed);
  // A speed of 0 is accepted and holds the state's time still, so its onEnd is never reached.
  if (error.empty() && state.speed < 0.0f) error = path + ".speed: must not be negative";
  if (error.empty()) states_.push_back(std::move(state));
  return error;
}

// A second pass, so onEnd may name a state listed after its own.
std::string AnimatorController::ResolveOnEnd(const json& states) {
  // states_ and the JSON array match index by index, because ParseStates adds exactly one state
  // per element or fails.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states[i].contains("onEnd")) continue;
    std::string error = StateField(states[i], Indexed("states", i), "onEnd", false, states_[i].onEnd);
    if (!error.empty()) return error;
  }
  return {};
}

std::string AnimatorController::ParseTransitions(const json& root) {
  const auto it = root.find("transitions");
  if (it == root.end()) return {};
  if (!it->is_array()) return "transitions: expected an array";
  for (size_t i = 0; i < it->size(); ++i) {
    std::string error = ParseTransition((*it)[i], Indexed("transitions", i));
    if (!error.empty()) return error;
  }
  return {};
}

std::string AnimatorController::ParseTransition(const json& object, const std::string& path) {
  if (!object.is_object()) return path + ": expected an object";
  Transition transition;
  std::string error = StateField(object, path, "from", true, transition.from);
  if (error.empty()) error = ReadName(object, path, "trigger", transition.trigger);
  if (error.empty()) error = StateField(object, path, "to", false, transition.to);
  if (error.empty()) transitions_.push_back(std::move(transition));
  return error;
}

std::string AnimatorController::StateField(const json& object, const std::string& path, const char* key,
                                           bool allowAny, int& index) const {
  std::string name;
  std::string error = ReadName(object, path, key, name);
  if (!error.empty()) return error;
  // kAnyState and kNoState are both -1, so "Any" must return here, before the check below would
  // report it as an unknown state.
  if (allowAny && name == kAnyStateName) {
    index = kAnyState;
    return {};
  }
  index = FindState(name);
  if (index == kNoState) return Field(path, key) + ": unknown state '" + name + "'";
  return {};
}

}  // namespace engine
