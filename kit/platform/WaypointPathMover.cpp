/*
 * Spends a distance budget of speed times frame time along the waypoints, carrying what is left
 * into the next leg. Play resets the trip and records where the first leg starts, Update walks it,
 * and JumpToEnd cuts it short. Both endings go through Arrive, which runs onPathEnd once until
 * Play is called again.
 */
#include "kit/platform/WaypointPathMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace kit {

engine::Transform& WaypointPathMover::Moved() {
  engine::GameObject* moved = target.Get();
  return moved ? moved->transform() : transform();
}

void WaypointPathMover::Start() {
  if (playOnStart) Play();
}

void WaypointPathMover::Play() {
  next_ = 0;
  finished_ = false;
  moving_ = true;
  legStart_ = Moved().position();
  legStartRotation_ = Moved().rotation();
  if (startLodBias > 0) RaiseLodBias(startLodBias);
}

void WaypointPathMover::Update() {
  if (!moving_) return;
  float budget = speed * engine::Time::deltaTime();
  engine::Transform& moved = Moved();
  // Several short legs may fit into one frame.
  while (moving_) {
    // Checked before the budget, so an empty list, or one whose waypoints are all gone, arrives
    // even while time stands still.
    if (next_ >= waypoints.size()) return Arrive();
    engine::GameObject* waypoint = waypoints[next_].Get();
    if (!waypoint) {
      ++next_;
      continue;
    }
    if (!(budget > 0)) return;  // paused, or a speed that is no speed
    engine::Vec3 goal = waypoint->transform().position();
    engine::Vec3 now = engine::Vec3::MoveTowards(moved.position(), goal, budget);
    // At 10 m/s and 0.1 s the budget is 1 m: a waypoint 0.4 m away leaves 0.6 m for the next leg.
    budget -= engine::Vec3::Distance(moved.position(), now);
    moved.SetPosition(now);
    if (followRotation) {
      float leg = engine::Vec3::Distance(legStart_, goal);
      float done = leg > 0 ? engine::Vec3::Distance(legStart_, now) / leg : 1.0f;
      moved.SetRotation(engine::Quat::Slerp(legStartRotation_, waypoint->transform().rotation(), done));
    }
    if (now != goal) return;  // the frame's distance is used up short of the waypoint
    legStart_ = goal;
    legStartRotation_ = waypoint->transform().rotation();
    ++next_;
  }
}

void WaypointPathMover::JumpToEnd() {
  if (finished_) return;
  // Counts down without wrapping the unsigned index; the last waypoint still there gives the final
  // pose.
  for (size_t i = waypoints.size(); i-- > 0;)
    if (engine::GameObject* last = waypoints[i].Get()) {
      Moved().SetPositionAndRotation(last->transform().position(),
                                     followRotation ? last->transform().rotation() : Moved().rotation());
      break;
    }
  Arrive();
}

void WaypointPathMover::Arrive() {
  moving_ = false;
  if (finished_) return;
  // Set before the bound calls run, so one of them can call Play and its new trip is kept.
  finished_ = true;
  onPathEnd.Invoke();
}

void WaypointPathMover::RaiseLodBias(float value) {
  if (engine::Platform::LodBias() < 1.0f) engine::Platform::SetLodBias(value);
}

}  // namespace kit
