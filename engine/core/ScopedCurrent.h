// "The current one" for classes with one instance in use at a time (the
// engine, its world, its physics): the newest instance alive is current, and
// the one before it is current again once it goes. Tests nest them freely.
#pragma once

#include <utility>

namespace engine {

template <typename T>
class ScopedCurrent {
 public:
  explicit ScopedCurrent(T* self) : previous_(std::exchange(current_, self)) {}
  ScopedCurrent(const ScopedCurrent&) = delete;
  ScopedCurrent& operator=(const ScopedCurrent&) = delete;
  ~ScopedCurrent() { current_ = previous_; }

  static T* Get() { return current_; }

 private:
  T* previous_;
  inline static T* current_ = nullptr;
};

}  // namespace engine
