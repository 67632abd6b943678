// A component for engine tests: records every hook it receives into a shared
// journal, and offers a few operations and fields for the loader and callers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace enginetest {

// Refers to a single list that lives until the process ends, so entries from one test remain for
// the next unless they are cleared.
std::vector<std::string>& Journal();

class Probe : public engine::Component {
  ENGINE_TYPE(Probe, engine::Component)
 public:
  std::string label = "probe";
  int count = 0;
  float speed = 1.5f;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;
  std::vector<engine::Ref<engine::GameObject>> targets;

  void Bump() {
    ++count;
    Note("Bump");
  }
  void Add(int n) { count += n; }
  // Runs without end: count rises before each wait for the next frame, so resuming it once more
  // adds one.
  engine::Routine Tick();

  // Binds each name to a member so it can be reached by string. Note and logUpdates are not bound.
  static void Describe(engine::TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("targets", &Probe::targets)
        .Method("Bump", &Probe::Bump)
        .Method("Add", &Probe::Add)
        .Method("Tick", &Probe::Tick);
  }

  // Reads the label at call time, giving entries such as "probe:Awake"; a later rename leaves
  // earlier entries alone.
  void Note(const std::string& hook) { Journal().push_back(label + ":" + hook); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void FixedUpdate() override {
    if (logUpdates) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 public:
  // While false, the three update hooks write nothing.
  bool logUpdates = false;
};

}  // namespace enginetest
