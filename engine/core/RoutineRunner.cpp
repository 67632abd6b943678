#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an exception here is a bug. Log it and end the routine.
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("routine ended by an exception: ") + ex.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

namespace detail {
RoutineWait MakeFrameWait() { return {RoutineWait::Kind::NextFrame, 0, Time::frameCount()}; }
RoutineWait MakeTimeWait(double seconds, bool realtime) {
  // A negative or NaN wait would never end (NaN compares false); it ends as a zero wait does.
  if (!(seconds > 0)) seconds = 0;
  World* e = World::Current();
  double now = !e ? 0.0 : realtime ? e->time.unscaledTime : e->time.time;
  return {realtime ? RoutineWait::Kind::RealTime : RoutineWait::Kind::GameTime, now + seconds,
          Time::frameCount()};
}
}  // namespace detail

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (auto& e : entries_) {
    if (e->handle && !e->running) e->handle.destroy();
    if (!e->stopped) Finish(*e);
  }
  entries_.clear();
}

void RoutineRunner::Finish(Entry& entry) {
  entry.stopped = true;
  if (auto owner = entry.owner.lock()) --owner->routineCount_;
}

void RoutineRunner::Start(Component& owner, const std::string& name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  entries_.push_back(TakeEntry());
  Entry& entry = *entries_.back();
  entry.owner = owner.weak_from_this();
  entry.ownerKey = &owner;
  entry.name = name;
  entry.handle = h;
  entry.running = entry.stopped = false;
  ++owner.routineCount_;
  // Step through a raw pointer: the routine may start others and grow the list.
  Step(*entries_.back());
}

void RoutineRunner::Step(Entry& entry) {
  entry.running = true;
  entry.handle.promise().wait = {};
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done() || entry.stopped) {
    entry.handle.destroy();
    entry.handle = {};
    if (!entry.stopped) Finish(entry);
  }
}

void RoutineRunner::Stop(const Component& owner, const std::string* name) {
  for (auto& e : entries_) {
    if (e->ownerKey != &owner || e->stopped || (name && e->name != *name)) continue;
    e->stopped = true;
    --owner.routineCount_;
    // A routine stopping itself is destroyed once it suspends (see Step).
    if (!e->running && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
  }
}

bool RoutineRunner::IsRunning(const Component& owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e->ownerKey == &owner && !e->stopped && e->name == name; });
}

size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

bool RoutineRunner::Due(const RoutineWait& wait, const TimeState& time) {
  // Every wait lasts at least until the next frame, even a zero-second one.
  if (wait.kind != RoutineWait::Kind::None && time.frameCount <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameTime:
      return time.time >= wait.until;
    case RoutineWait::Kind::RealTime:
      return time.unscaledTime >= wait.until;
  }
  return false;
}

void RoutineRunner::ResumeDue(const TimeState& time) {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || !e->handle) continue;
    if (e->owner.expired()) {
      e->stopped = true;
      e->handle.destroy();
      e->handle = {};
      continue;
    }
    if (Due(e->handle.promise().wait, time)) Step(*e);
  }
  Compact();
}

// Finished entries are kept for the routines started next.
void RoutineRunner::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Entry>& e = entries_[i];
    if (e->stopped && !e->running) {
      e->owner.reset();
      spare_.push_back(std::move(e));
    } else if (kept != i)
      entries_[kept++] = std::move(e);
    else
      ++kept;
  }
  entries_.resize(kept);
}

std::unique_ptr<RoutineRunner::Entry> RoutineRunner::TakeEntry() {
  if (spare_.empty()) return std::make_unique<Entry>();
  std::unique_ptr<Entry> entry = std::move(spare_.back());
  spare_.pop_back();
  return entry;
}

}  // namespace engine
