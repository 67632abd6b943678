// An event of an ad network's client: handlers subscribed in order, each
// called in that order when the client raises it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    // A handler may subscribe another; it hears the next raise.
    const std::vector<Handler> now = handlers_;
    for (const Handler& handler : now) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};
