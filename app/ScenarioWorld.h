// What a scenario step sees of the running game: the engine, objects by path,
// the components of the loaded scenes, the lines logged since the run began,
// and the frames it may run. Raw pointers it hands out live no longer than the
// step that asked for them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioOutcome.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace scenario {

class ScenarioWorld {
 public:
  // `frame` runs one frame of `dt` seconds of unscaled time. The log record
  // starts with the lines after the first `logFrom` (Log::LinesWritten()).
  ScenarioWorld(engine::Engine& engine, float dt, std::function<void()> frame, unsigned long long logFrom);

  engine::Engine& engine() const { return *engine_; }
  float dt() const { return dt_; }

  // Runs `frames` frames, collecting what they log.
  void Run(long long frames = 1);
  // After a step that acted: runs the frame in which the input lands, when it
  // passed, unless the next step acts in the same frame (HoldFrame).
  Outcome Settle(Outcome outcome) {
    if (outcome.passed && !holdFrame_) Run(1);
    return outcome;
  }
  // While set, a step that acted leaves its frame to the step after it.
  void HoldFrame(bool hold) { holdFrame_ = hold; }
  // Ends the game and starts a new one on the same profile through `restart`,
  // which gives the new game's engine (null when it could not start).
  void SetRestart(std::function<engine::Engine*()> restart) { restart_ = std::move(restart); }
  Outcome Restart();
  // The whole frames that `seconds` of unscaled time take, at least one for any time above 0.
  long long FramesFor(double seconds) const { return FramesIn(seconds, dt_); }
  static long long FramesIn(double seconds, float dt);

  // The object at `path` ("Root/Child"), active or not; the active scene's
  // roots are searched before those kept alive across loads. Null when none.
  engine::GameObject* Find(const std::string& path) const;
  // The player's collider: the active object tagged "Player". Null when none.
  engine::GameObject* Player() const;

  // Every component of type T in the loaded scenes, active or not, in creation order.
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    ForEachObject([&found](engine::GameObject& o) {
      for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    });
    return found;
  }
  // The components of `type` on active objects (enabled or not), in creation order.
  std::vector<engine::Component*> OnActiveObjects(const engine::TypeInfo& type) const;
  void ForEachObject(const std::function<void(engine::GameObject&)>& fn) const;

  bool Logged(std::string_view fragment) const;

 private:
  void CollectLog();

  engine::Engine* engine_;
  float dt_;
  std::function<void()> frame_;
  std::function<engine::Engine*()> restart_;
  std::vector<std::string> log_;
  unsigned long long logSeen_;
  bool holdFrame_ = false;
};

// The base of the step executors, each a set of operator() overloads by kind of step.
class StepExecutor {
 public:
  explicit StepExecutor(ScenarioWorld& world) : world_(world) {}

 protected:
  ScenarioWorld& world_;
};

}  // namespace scenario
