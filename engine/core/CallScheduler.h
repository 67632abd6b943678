// Operations called by name after a delay of game time. A scheduled call is
// dropped only when its component is destroyed; deactivation does not cancel it.
// The calls wait in a min-heap by due time (ties in the order scheduled), and
// each names its operation as looked up once, when it was scheduled.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct MethodInfo;

class CallScheduler {
 public:
  // `dueTime` is in game time; `method` is an operation of the target's type
  // that takes no argument.
  void Schedule(Component& target, const MethodInfo& method, double dueTime);
  // Calls every operation due by `gameTime`, earliest first (ties in the order
  // scheduled). Calls scheduled meanwhile wait for the next run.
  void RunDue(double gameTime);
  size_t Pending() const { return calls_.size(); }
  bool IsPending(const Component& target, const std::string& method) const;
  void Cancel(const Component& target, const std::string& method);
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    std::weak_ptr<Component> target;
    const Component* key;
    const MethodInfo* method;
    double due;
    unsigned long long order;
  };
  // Heap order: the call that comes later sorts first.
  static bool Later(const Call& a, const Call& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  std::vector<Call> calls_;
  std::vector<Call> held_;  // scheduled during a run and already due: they wait for the next one
  unsigned long long nextOrder_ = 0;
};

}  // namespace engine
