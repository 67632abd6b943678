#include "engine/core/CallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void CallScheduler::Schedule(Component& target, const std::string& method, double dueTime) {
  calls_.push_back({target.weak_from_this(), &target, method, dueTime, nextOrder_++});
}

void CallScheduler::RunDue(double gameTime) {
  std::vector<Call> due;
  auto split =
      std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) { return c.due > gameTime; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
  calls_.erase(split, calls_.end());
  std::sort(due.begin(), due.end(),
            [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& c : due)
    if (auto target = c.target.lock()) target->Call(c.method);
}

bool CallScheduler::IsPending(const Component& target, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](auto& c) { return c.key == &target && c.method == method; });
}

void CallScheduler::Cancel(const Component& target, const std::string& method) {
  std::erase_if(calls_, [&](auto& c) { return c.key == &target && c.method == method; });
}

}  // namespace engine
