// Operations called by name after a delay of game time. A scheduled call is
// dropped only when its component is destroyed; deactivation does not cancel it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class CallScheduler {
 public:
  // `dueTime` is in game time.
  void Schedule(Component& target, const std::string& method, double dueTime);
  // Calls every due operation, earliest first (ties in the order scheduled).
  void RunDue(double gameTime);
  size_t Pending() const { return calls_.size(); }
  bool IsPending(const Component& target, const std::string& method) const;
  void Cancel(const Component& target, const std::string& method);
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    std::weak_ptr<Component> target;
    const Component* key;
    std::string method;
    double due;
    unsigned long long order;
  };
  std::vector<Call> calls_;
  unsigned long long nextOrder_ = 0;
};

}  // namespace engine
