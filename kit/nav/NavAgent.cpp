#include "kit/nav/NavAgent.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/nav/NavMeshSurface.h"
#include "kit/nav/Navigation.h"

namespace kit {

namespace {

// Moved further than this between two crowd steps by someone else: a teleport.
constexpr float kTeleportDistance = 0.05f;
// Blocking props are looked for at knee height, above steps and kerbs, ten
// times a second, as far ahead as the agent gets by the next look.
constexpr float kBlockProbeHeight = 0.5f;
constexpr float kProbeInterval = 0.1f;
constexpr int kStepAsideCandidates = 4;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

NavAgentParams NavAgent::Params() const {
  NavAgentParams p;
  if (const NavMeshSurface* surface = surface_.Get()) {
    p.radius = surface->agentRadius;
    p.height = surface->agentHeight;
  }
  p.speed = std::max(speed, 0.0f);
  p.acceleration = std::max(acceleration, 0.0f);
  p.avoidOthers = hasDestination_;
  return p;
}

NavCrowd* NavAgent::Crowd() const {
  NavMeshSurface* surface = surface_.Get();
  return surface && slot_ >= 0 && surface->generation() == generation_ ? surface->crowd() : nullptr;
}

void NavAgent::Join() {
  slot_ = -1;
  NavMeshSurface* surface = Navigation::Current();
  if (!surface || !surface->crowd()) return;
  surface_.Reset(surface);
  engine::Vec3 ground = transform().position() - engine::Vec3::Up() * baseOffset;
  sentParams_ = Params();
  slot_ = surface->crowd()->Add(ground, sentParams_);
  if (slot_ < 0) return ReportFullCrowd(*surface);
  reportedFull_ = false;
  generation_ = surface->generation();
  surface->Join(*this);
  written_ = transform().position();
  checkpoint_ = ground;
  sinceProgress_ = 0;
  // Spread the looks of many agents over the interval.
  probeLeft_ = engine::Random::Range(0.0f, kProbeInterval);
  blocked_ = false;
  Aim();
}

void NavAgent::ReportFullCrowd(NavMeshSurface& surface) {
  // Off the mesh is a matter of where the agent stands and may pass; a full
  // crowd is the level's making and stays, so it is said once per agent.
  if (reportedFull_ || surface.crowd()->HasRoom()) return;
  reportedFull_ = true;
  engine::Log::Error("navigation of '" + gameObject()->Path() + "': the crowd of '" +
                     surface.gameObject()->Path() + "' is full (maxAgents " +
                     std::to_string(surface.maxAgents) + "); this agent stands still until a place frees");
}

void NavAgent::Leave() {
  if (NavCrowd* crowd = Crowd()) crowd->Remove(slot_);
  if (NavMeshSurface* surface = surface_.Get()) surface->Leave(*this);
  slot_ = -1;
}

void NavAgent::Update() {
  NavMeshSurface* surface = surface_.Get();
  if (slot_ < 0 || !surface || surface->generation() != generation_) Join();
  NavCrowd* crowd = Crowd();
  if (!crowd) return;
  // Sent only when they change (a soldier starting or ending a walk): every
  // agent's every frame through the crowd cost more than the change is worth.
  const NavAgentParams params = Params();
  if (params == sentParams_) return;
  sentParams_ = params;
  crowd->SetParams(slot_, params);
}

void NavAgent::OnDisable() { Leave(); }

bool NavAgent::SetDestination(engine::Vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  stepAsideLeft_ = 0;
  replannedSinceProgress_ = false;
  sinceProgress_ = 0;
  NavCrowd* crowd = Crowd();
  return !crowd || crowd->SetTarget(slot_, target);
}

void NavAgent::Stop() {
  hasDestination_ = false;
  stepAsideLeft_ = 0;
  if (NavCrowd* crowd = Crowd()) crowd->Stop(slot_);
}

void NavAgent::Aim() {
  NavCrowd* crowd = Crowd();
  if (!crowd || !hasDestination_) return;
  crowd->SetTarget(slot_, stepAsideLeft_ > 0 ? stepAsidePoint_ : destination_);
}

bool NavAgent::HasArrived() const {
  NavCrowd* crowd = Crowd();
  if (!crowd || !hasDestination_ || stepAsideLeft_ > 0) return false;
  return FlatDistance(crowd->Position(slot_), crowd->PathEnd(slot_)) <= stoppingDistance;
}

bool NavAgent::ReachedDestination() const { return HasArrived() && !Crowd()->IsPartial(slot_); }

engine::Vec3 NavAgent::velocity() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->Velocity(slot_) : engine::Vec3{};
}

bool NavAgent::Blocked(engine::Vec3 from, engine::Vec3 to) const {
  engine::Vec3 move{to.x - from.x, 0, to.z - from.z};
  float length = move.Magnitude();
  if (blockingMask == 0 || length < 1e-4f) return false;
  engine::RaycastHit hit;
  engine::Vec3 probe = from + engine::Vec3::Up() * kBlockProbeHeight;
  float reach = std::max(length, speed * kProbeInterval) + Params().radius;
  if (!engine::Physics::Raycast(probe, move, hit, reach, static_cast<std::uint32_t>(blockingMask)))
    return false;
  return hit.rigidbody && !hit.collider->isTrigger && hit.gameObject()->root() != gameObject()->root();
}

void NavAgent::Rejoin(engine::Vec3 ground) {
  NavCrowd* crowd = Crowd();
  crowd->Remove(slot_);
  slot_ = crowd->Add(ground, Params());
  written_ = transform().position();
  checkpoint_ = ground;
  Aim();
}

void NavAgent::CheckWay(float dt) {
  NavCrowd* crowd = Crowd();
  if (!crowd) return;
  const engine::Vec3 here = transform().position() - engine::Vec3::Up() * baseOffset;
  // Placed anew by someone else (a spawn, a testing aid): rejoin where it stands.
  if (engine::Vec3::Distance(transform().position(), written_) > kTeleportDistance) return Rejoin(here);
  probeLeft_ -= dt;
  if (probeLeft_ <= 0) {
    probeLeft_ += kProbeInterval;
    blocked_ = Blocked(here, crowd->Position(slot_));
  }
  if (blocked_) crowd->Hold(slot_, here);
}

void NavAgent::FollowCrowd(float dt) {
  NavCrowd* crowd = Crowd();
  if (!crowd) return;
  const engine::Vec3 next = crowd->Position(slot_);
  const engine::Vec3 placed = next + engine::Vec3::Up() * baseOffset;
  // An agent at rest leaves its transform alone, so nothing below it (its
  // colliders, a body) has to be brought up to date.
  if (!(placed == transform().position())) transform().SetPosition(placed);
  written_ = transform().position();
  UpdateStepAside(dt, next);
  if (hasDestination_ && !HasArrived())
    WatchProgress(next, dt);
  else
    sinceProgress_ = 0;
}

void NavAgent::WatchProgress(engine::Vec3 position, float dt) {
  if (engine::Vec3::Distance(position, checkpoint_) >= progressDistance) {
    checkpoint_ = position;
    sinceProgress_ = 0;
    replannedSinceProgress_ = false;
    return;
  }
  sinceProgress_ += dt;
  if (sinceProgress_ < stuckTime) return;
  sinceProgress_ = 0;
  checkpoint_ = position;
  OnStuck(position);
}

void NavAgent::OnStuck(engine::Vec3 position) {
  NavCrowd* crowd = Crowd();
  if (!replannedSinceProgress_) {
    // A fresh path from where the agent really is: its corridor may have gone stale.
    ++replans_;
    replannedSinceProgress_ = true;
    crowd->Stop(slot_);
    Aim();
    return;
  }
  engine::Vec3 way = (destination_ - position).Normalized();
  float best = -1;
  for (int i = 0; i < kStepAsideCandidates; ++i) {
    engine::Vec3 p;
    if (!surface_->navMesh()->RandomPointAround(position, stepAsideDistance, p)) continue;
    // Sideways of the way ahead gets round what blocks it.
    float side = std::fabs(engine::Vec3::Cross(way, p - position).y);
    if (side > best) {
      best = side;
      stepAsidePoint_ = p;
    }
  }
  if (best < 0) return;
  ++stepAsides_;
  replannedSinceProgress_ = false;
  stepAsideLeft_ = stepAsideTime;
  Aim();
}

void NavAgent::UpdateStepAside(float dt, engine::Vec3 position) {
  if (stepAsideLeft_ <= 0) return;
  stepAsideLeft_ -= dt;
  if (stepAsideLeft_ > 0 && FlatDistance(position, stepAsidePoint_) > stoppingDistance) return;
  stepAsideLeft_ = 0;
  Aim();
}

}  // namespace kit
