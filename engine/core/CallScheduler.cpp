/*
 * Keeps delayed calls in a heap and runs those that are due. Each call is popped before it is
 * invoked, so the method may schedule others while the loop runs. Order numbers tell such
 * newcomers from the calls that were waiting when the run began.
 */
#include "engine/core/CallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void CallScheduler::Schedule(Component& target, const MethodInfo& method, double dueTime) {
  calls_.push_back({target.weak_from_this(), &target, &method, dueTime, nextOrder_++});
  std::push_heap(calls_.begin(), calls_.end(), Later);
}

void CallScheduler::RunDue(double gameTime) {
  const unsigned long long firstNew = nextOrder_;
  while (!calls_.empty() && calls_.front().due <= gameTime) {
    std::pop_heap(calls_.begin(), calls_.end(), Later);
    Call call = std::move(calls_.back());
    calls_.pop_back();
    if (call.order >= firstNew) {
      // Pushed back at once, a method that reschedules itself without delay would keep this loop
      // running forever.
      held_.push_back(std::move(call));
      continue;
    }
    // The lock fails for a destroyed target, and otherwise keeps it alive during the call.
    if (auto target = call.target.lock()) call.method->invoke(target.get(), {});
  }
  for (Call& call : held_) {
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), Later);
  }
  held_.clear();
}

bool CallScheduler::IsPending(const Component& target, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](auto& c) { return c.key == &target && c.method->name == method; });
}

void CallScheduler::Cancel(const Component& target, const std::string& method) {
  if (std::erase_if(calls_, [&](auto& c) { return c.key == &target && c.method->name == method; }) > 0)
    std::make_heap(calls_.begin(), calls_.end(), Later);
}

}  // namespace engine
