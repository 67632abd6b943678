// Keeps the engine's running routines and resumes each when its wait is over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Takes the routine over and runs its first step now.
  void Start(Component& owner, const std::string& name, Routine routine);
  // Stops the owner's routines called `name`, or all of them when `name` is null.
  void Stop(const Component& owner, const std::string* name);
  bool IsRunning(const Component& owner, const std::string& name) const;
  size_t Count() const;

  // Resumes every routine whose wait is over; routines started during this
  // pass wait for the next one.
  void ResumeDue(const TimeState& time);
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };

  void Step(Entry& entry);
  // Marks a running entry stopped and tells its owner, if it is still there.
  static void Finish(Entry& entry);
  static bool Due(const RoutineWait& wait, const TimeState& time);
  void Compact();
  std::unique_ptr<Entry> TakeEntry();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, reused by Start
};

}  // namespace engine
