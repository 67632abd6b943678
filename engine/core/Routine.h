// Routines: game logic that waits, written as straight-line code.
//
//   engine::Routine Splash::Method() {
//     co_await engine::WaitForSeconds(startDelay);  // game time
//     ...
//     co_await engine::NextFrame();
//   }
//
// A routine belongs to the component that started it (Component::StartRoutine)
// and runs its first step at once, inside that call. It is stopped by name, by
// its component's object being deactivated, or by its component's destruction;
// a stopped routine never resumes and its locals are destroyed.
#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>

#include "engine/core/RoutineFrameStore.h"

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime } kind = Kind::None;
  double until = 0;     // game or unscaled time at which to resume
  long long frame = 0;  // frame in which the wait began
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    static void* operator new(std::size_t size) { return RoutineFrameStore::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFrameStore::Free(frame, size);
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Filled in by the routine awaiters from the running engine's clock.
RoutineWait MakeFrameWait();
RoutineWait MakeTimeWait(double seconds, bool realtime);

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after that frame's updates.
inline detail::WaitAwaiter NextFrame() { return {detail::MakeFrameWait()}; }
// Resumes once `seconds` of game time have passed (follows the time scale).
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {detail::MakeTimeWait(seconds, false)}; }
// Resumes once `seconds` of unscaled time have passed.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {detail::MakeTimeWait(seconds, true)};
}

}  // namespace engine
