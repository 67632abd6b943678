// Walks its object along navigation paths: a member of the current surface's
// crowd that moves the object's transform (a kinematic body, if any, follows)
// along the mesh, so it stays on the ground, keeps its radius from walls and
// steers around other agents. Facing is left to the owner.
//
// Stuck handling: an agent that has not moved `progressDistance` in
// `stuckTime` seconds while it has somewhere to go first plans its path
// afresh; stuck again, it steps aside to a random reachable point a couple of
// metres off for up to `stepAsideTime`, then heads for its destination again.
// A rigid body on `blockingMask` in its way (a crate the mesh knows nothing
// of) stops it, which the same handling then gets it around.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/nav/NavCrowd.h"

namespace kit {

class NavMeshSurface;

class NavAgent : public engine::Component {
  ENGINE_TYPE(NavAgent, engine::Component)
 public:
  float speed = 3.5f;                      // m/s
  float acceleration = 8.0f;               // m/s²
  float stoppingDistance = 0.3f;           // metres from the path's end that count as there
  float baseOffset = 0.0f;                 // height of the object's origin above the ground
  int blockingMask = (1 << 0) | (1 << 1);  // layers of loose props that block the way
  float stuckTime = 2.0f;                  // seconds without progress before re-planning
  float progressDistance = 0.5f;           // metres that count as progress
  float stepAsideDistance = 2.5f;          // metres
  float stepAsideTime = 1.5f;              // seconds

  // Heads for the mesh point nearest `target`; false when it is off the mesh
  // (the destination is kept and tried again once the agent is in a crowd).
  bool SetDestination(engine::Vec3 target);
  void Stop();
  bool hasDestination() const { return hasDestination_; }
  engine::Vec3 destination() const { return destination_; }
  // At the end of its path: the destination, or as near as the mesh allows.
  bool HasArrived() const;
  // Arrived, and the path led all the way to the destination.
  bool ReachedDestination() const;
  engine::Vec3 velocity() const;
  // In a built surface's crowd.
  bool isOnNavMesh() const { return slot_ >= 0; }

  int replanCount() const { return replans_; }
  int stepAsideCount() const { return stepAsides_; }

  // Called by the surface after each crowd step, in two passes over all
  // agents: first every agent looks ahead (physics queries, while no agent
  // has moved its transform yet, so the world need not be synced between
  // them), then every agent moves.
  void CheckWay(float dt);
  void FollowCrowd(float dt);

  static void Describe(engine::TypeBuilder<NavAgent>& t) {
    t.Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("baseOffset", &NavAgent::baseOffset)
        .Field("blockingMask", &NavAgent::blockingMask)
        .Field("stuckTime", &NavAgent::stuckTime)
        .Field("progressDistance", &NavAgent::progressDistance)
        .Field("stepAsideDistance", &NavAgent::stepAsideDistance)
        .Field("stepAsideTime", &NavAgent::stepAsideTime)
        .Method("Stop", &NavAgent::Stop);
  }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  NavAgentParams Params() const;
  NavCrowd* Crowd() const;
  void Join();
  void ReportFullCrowd(NavMeshSurface& surface);
  void Leave();
  // The crowd's target: the destination, or the step-aside point.
  void Aim();
  bool Blocked(engine::Vec3 from, engine::Vec3 to) const;
  void Rejoin(engine::Vec3 ground);
  void WatchProgress(engine::Vec3 position, float dt);
  void OnStuck(engine::Vec3 position);
  void UpdateStepAside(float dt, engine::Vec3 position);

  engine::Ref<NavMeshSurface> surface_;
  int generation_ = -1;
  int slot_ = -1;
  NavAgentParams sentParams_;  // what the crowd was last given for this agent
  bool reportedFull_ = false;
  bool hasDestination_ = false;
  engine::Vec3 destination_;
  engine::Vec3 written_;  // the position this agent last gave its transform
  float probeLeft_ = 0;   // seconds to the next look for blocking props
  bool blocked_ = false;  // the last look found one in the way
  // Progress watch: where the agent was when it last made progress, and for how long since.
  engine::Vec3 checkpoint_;
  float sinceProgress_ = 0;
  bool replannedSinceProgress_ = false;
  float stepAsideLeft_ = 0;  // > 0 while stepping aside
  engine::Vec3 stepAsidePoint_;
  int replans_ = 0;
  int stepAsides_ = 0;
};

}  // namespace kit
