// Moves a transform (a cut-scene camera, a lift, a patrol boat) through its
// waypoints in order at `speed`, turning it from one waypoint's rotation to the
// next when `followRotation` is set, and fires `onPathEnd` (designer-bound
// calls, e.g. GameStateManager.CutSceneCompleted) once when it arrives at the
// last one. Waypoints that are gone are skipped. Moves in game time;
// JumpToEnd ends the trip at once.
//
// RaiseLodBias(value) sets the engine's level-of-detail bias to `value` when
// the bias is below 1 (a cut scene's long views want more detail than play);
// with `startLodBias` above 0 the mover asks for that itself when it starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiEvent.h"

namespace kit {

class WaypointPathMover : public engine::Component {
  ENGINE_TYPE(WaypointPathMover, engine::Component)
 public:
  engine::Ref<engine::GameObject> target;  // this object when unset
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  float speed = 5.0f;  // m/s
  bool followRotation = true;
  bool playOnStart = true;
  float startLodBias = 0;  // 0: leaves the bias alone
  engine::UiEvent<> onPathEnd;

  void Play();
  void JumpToEnd();
  void RaiseLodBias(float value);

  bool moving() const { return moving_; }
  bool finished() const { return finished_; }

  static void Describe(engine::TypeBuilder<WaypointPathMover>& t) {
    t.Field("target", &WaypointPathMover::target)
        .Field("waypoints", &WaypointPathMover::waypoints)
        .Field("speed", &WaypointPathMover::speed)
        .Field("followRotation", &WaypointPathMover::followRotation)
        .Field("playOnStart", &WaypointPathMover::playOnStart)
        .Field("startLodBias", &WaypointPathMover::startLodBias)
        .Field("onPathEnd", &WaypointPathMover::onPathEnd)
        .Method("Play", &WaypointPathMover::Play)
        .Method("JumpToEnd", &WaypointPathMover::JumpToEnd)
        .Method("RaiseLodBias", &WaypointPathMover::RaiseLodBias);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Transform& Moved();
  void Arrive();

  size_t next_ = 0;  // the waypoint being approached
  engine::Vec3 legStart_;
  engine::Quat legStartRotation_;
  bool moving_ = false;
  bool finished_ = false;
};

}  // namespace kit
