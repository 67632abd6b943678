/*
 * Puts Detour's crowd behind slot numbers and the engine's own vectors. Add snaps a point to the
 * mesh and returns a slot, SetTarget leaves a request on that slot, and Update searches the paths
 * and moves the agents, after which the getters read the result. Calls that change the crowd are
 * noted just before they reach Detour, so a replay meets them in the same order. Slots are passed
 * on unchecked and must come from a successful Add.
 */
#include "kit/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "kit/nav/NavMesh.h"

namespace kit {

namespace {

// Obstacle avoidance cheap enough for fifty soldiers a frame on a phone core.
constexpr dtObstacleAvoidanceParams kAvoidance{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 1};
constexpr float kLargestAgentRadius = 1.0f;

dtCrowdAgentParams DetourParams(const NavAgentParams& p) {
  dtCrowdAgentParams out;
  NavCrowd::ToDetour(p, out);
  return out;
}

engine::Vec3 FromFloats(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

void NavCrowd::ToDetour(const NavAgentParams& p, dtCrowdAgentParams& out) {
  // Zeroing also selects avoidance setup 0, the one the constructor fills in, and query filter 0.
  out = {};
  out.radius = p.radius;
  out.height = p.height;
  out.maxAcceleration = p.acceleration;
  out.maxSpeed = p.speed;
  // At the default radius of 0.4 m, neighbours count within 3.2 m and paths are optimised over 12
  // m.
  out.collisionQueryRange = p.radius * 8.0f;
  out.pathOptimizationRange = p.radius * 30.0f;
  out.separationWeight = 2.0f;
  out.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (p.avoidOthers) out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents) : mesh_(mesh), crowd_(dtAllocCrowd()) {
  crowd_->init(maxAgents, kLargestAgentRadius, &mesh.mesh());
  crowd_->setObstacleAvoidanceParams(0, &kAvoidance);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(engine::Vec3 position, const NavAgentParams& params) {
  engine::Vec3 onMesh;
  // The 4 m vertical extent serves on all three axes here, so joining reaches farther sideways
  // than the 2 m of SetTarget.
  if (!mesh_.SamplePosition(position, NavMesh::kSearchExtents.y, onMesh)) return -1;
  Note(NavCrowdCommand::Kind::Add, -1, onMesh, params);
  dtCrowdAgentParams detour = DetourParams(params);
  return crowd_->addAgent(&onMesh.x, &detour);
}

void NavCrowd::Remove(int agent) {
  Note(NavCrowdCommand::Kind::Remove, agent, {});
  crowd_->removeAgent(agent);
}

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
  Note(NavCrowdCommand::Kind::Params, agent, {}, params);
  dtCrowdAgentParams detour = DetourParams(params);
  crowd_->updateAgentParameters(agent, &detour);
}

bool NavCrowd::SetTarget(int agent, engine::Vec3 target) {
  Note(NavCrowdCommand::Kind::Target, agent, target);
  dtPolyRef ref = 0;
  engine::Vec3 onMesh;
  // The crowd plans with this filter, so the target polygon has to pass it too.
  const dtQueryFilter* filter = crowd_->getFilter(crowd_->getAgent(agent)->params.queryFilterType);
  crowd_->getNavMeshQuery()->findNearestPoly(&target.x, &NavMesh::kSearchExtents.x, filter, &ref, &onMesh.x);
  // With no polygon found nothing is requested, and an earlier target stays in force.
  return ref && crowd_->requestMoveTarget(agent, ref, &onMesh.x);
}

void NavCrowd::Stop(int agent) {
  Note(NavCrowdCommand::Kind::Stop, agent, {});
  crowd_->resetMoveTarget(agent);
}

// Leaves the target alone, unlike Stop, so the agent speeds up again from rest towards it.
void NavCrowd::Hold(int agent, engine::Vec3 position) {
  Note(NavCrowdCommand::Kind::Hold, agent, position);
  dtCrowdAgent* a = crowd_->getEditableAgent(agent);
  dtVcopy(a->npos, &position.x);
  dtVset(a->vel, 0, 0, 0);
}

void NavCrowd::Update(float dt) {
  Note(NavCrowdCommand::Kind::Update, -1, {}, {}, dt);
  crowd_->update(dt, nullptr);
}

engine::Vec3 NavCrowd::Position(int agent) const { return FromFloats(crowd_->getAgent(agent)->npos); }

engine::Vec3 NavCrowd::Velocity(int agent) const { return FromFloats(crowd_->getAgent(agent)->vel); }

// Until the new path is found the corridor still belongs to the old one, so the requested point is
// returned instead.
engine::Vec3 NavCrowd::PathEnd(int agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  return a->targetState == DT_CROWDAGENT_TARGET_VALID ? FromFloats(a->corridor.getTarget())
                                                      : FromFloats(a->targetPos);
}

bool NavCrowd::IsPartial(int agent) const { return crowd_->getAgent(agent)->partial; }

bool NavCrowd::HasRoom() const {
  // Detour's agent count is the size of its pool, not the number in use, hence the look at each
  // slot.
  for (int i = 0; i < crowd_->getAgentCount(); ++i)
    if (!crowd_->getAgent(i)->active) return true;
  return false;
}

// Stays true after arrival, because Detour keeps a reached target until it is reset.
bool NavCrowd::IsMoving(int agent) const {
  unsigned char state = crowd_->getAgent(agent)->targetState;
  return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED;
}

}  // namespace kit
