/*
 * Runs a state machine once a frame: a timed look for the player sets seesPlayer_ and lastSeen_,
 * and these decide whether Engage picks Chase or Attack or one of the unseen states runs. Movement
 * goes through MoveTo and Halt, which share moving_ and requested_ so that the agent gets a new
 * destination only when one is needed. Turning goes through Face, which reuses the sums kept in
 * turn_. A hit reported to OnAttacked redirects an unsighted soldier by rewriting the same fields.
 */
#include "kit/npc/NpcBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/combat/WorldFloor.h"
#include "kit/nav/NavAgent.h"
#include "kit/npc/NpcHealth.h"
#include "kit/platform/MinimapMarker.h"

namespace kit {

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr float kPlayerSearchInterval = 1.0f;  // seconds between looks for a missing player
// A chase target closer than this to the one already requested is not re-planned.
constexpr float kReplanDistance = 1.0f;
// Closer than this the player is noticed whatever the NPC faces.
constexpr float kNoticeDistance = 1.5f;
// Looking about while searching turns this much slower than a turn to a target.
constexpr float kLookAboutRate = 0.25f;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool IsPartOf(engine::GameObject* object, const engine::GameObject* whole) {
  for (; object; object = object->parent())
    if (object == whole) return true;
  return false;
}

}  // namespace

engine::GameObject* NpcBrain::player() {
  engine::GameObject* p = player_.Get();
  if (p && p->activeInHierarchy()) return p;
  // The search runs once a second at most, shared by all callers: one that fails at 10.0 s is not
  // repeated before 11.0 s.
  if (engine::Time::time() >= nextPlayerSearch_) {
    nextPlayerSearch_ = engine::Time::time() + kPlayerSearchInterval;
    player_.Reset(engine::GameObject::FindWithTag(kPlayerTag));
  }
  return player_.Get();
}

engine::Vec3 NpcBrain::PlayerAimPoint() {
  engine::GameObject* p = player();
  if (!p) return {};
  if (engine::Collider* collider = PlayerCollider(*p)) return p->transform().TransformPoint(collider->center);
  return p->transform().position() + engine::Vec3::Up();
}

engine::Collider* NpcBrain::PlayerCollider(engine::GameObject& player) {
  engine::Collider* collider = playerCollider_.Get();
  if (collider && collider->gameObject() == &player) return collider;
  collider = player.GetComponent<engine::Collider>();
  playerCollider_.Reset(collider);
  return collider;
}

engine::Vec3 NpcBrain::EyePosition() const { return transform().position() + engine::Vec3::Up() * eyeHeight; }

NavAgent* NpcBrain::Agent() {
  // Looked up once: the frame loop calls on it several times a frame.
  if (!agent_) agent_.Reset(GetComponent<NavAgent>());
  return agent_.Get();
}

void NpcBrain::OnEnable() {
  // Spread the looks of many soldiers over the interval.
  sightTimer_ = engine::Random::Range(0.0f, std::max(sightInterval, 0.0f));
  seesPlayer_ = false;
  moving_ = false;
  post_ = transform().position();
  postFacing_ = transform().forward();
  SetState(patrolRoute.empty() ? State::Idle : State::Patrol);
  ShowMarker(true);
}

void NpcBrain::OnDisable() {
  ShowMarker(false);
  Halt();
  seesPlayer_ = false;
  state_ = State::Idle;
}

void NpcBrain::ShowMarker(bool shown) {
  if (auto* marker = GetComponent<MinimapMarker>()) marker->SetEnabled(shown);
}

// Entering a state clears moving_, which makes its first MoveTo request a path; setting the same
// state again changes nothing, so a path under way is kept.
void NpcBrain::SetState(State state) {
  if (state == state_) return;
  state_ = state;
  moving_ = false;
}

void NpcBrain::Update() {
  if (BelowTheWorld(transform().position())) {
    if (auto* health = GetComponent<NpcHealth>()) health->Kill();
    return;
  }
  sightTimer_ -= engine::Time::deltaTime();
  if (sightTimer_ <= 0) {
    sightTimer_ = std::max(sightInterval, 0.02f);
    seesPlayer_ = LookForPlayer();
    if (seesPlayer_) lastSeen_ = player()->transform().position();
  }
  if (seesPlayer_) {
    Engage();
    return;
  }
  if (state_ == State::Chase || state_ == State::Attack) {
    SetState(State::Search);
    searchLeft_ = searchTime;
  }
  // Plain ifs in this order let Search hand over to Return, and Return to Idle, within one frame;
  // Patrol, tested before Search, resumes on the next.
  if (state_ == State::Patrol) Patrol();
  if (state_ == State::Search) Search();
  if (state_ == State::Return) ReturnToPost();
  if (state_ == State::Idle) Face(transform().position() + postFacing_);
}

bool NpcBrain::LookForPlayer() {
  engine::GameObject* p = player();
  if (!p) return false;
  const engine::Vec3 eye = EyePosition();
  const engine::Vec3 toPlayer = PlayerAimPoint() - eye;
  const float distance = toPlayer.Magnitude();
  if (distance > viewDistance) return false;
  const engine::Vec3 flat = engine::Vec3{toPlayer.x, 0, toPlayer.z}.Normalized();
  const engine::Vec3 ahead = engine::Vec3{transform().forward().x, 0, transform().forward().z}.Normalized();
  // At viewAngle 120 the half cone is 60 degrees and its cosine 0.5, so a player 70 degrees off
  // (0.34) goes unseen; height is left out of this test.
  const float cosHalfCone = std::cos(viewAngle * 0.5f * engine::Mathf::Deg2Rad);
  if (distance > kNoticeDistance && engine::Vec3::Dot(flat, ahead) < cosHalfCone) return false;
  engine::RaycastHit hit;
  // The first thing met must belong to the player. The ray runs 0.5 m past the aim point: for one
  // 20 m away it reaches 20.5 m.
  if (!engine::Physics::Raycast(eye, toPlayer, hit, distance + 0.5f, static_cast<std::uint32_t>(sightMask)))
    return false;
  return IsPartOf(hit.gameObject(), p);
}

void NpcBrain::Engage() {
  const engine::Vec3 target = lastSeen_;
  Face(target);
  if (FlatDistance(transform().position(), target) <= attackRange) {
    SetState(State::Attack);
    Halt();
    return;
  }
  SetState(State::Chase);
  MoveTo(target, chaseSpeed);
}

void NpcBrain::Patrol() {
  const size_t count = patrolRoute.size();
  engine::GameObject* point = count ? patrolRoute[waypoint_ % count].Get() : nullptr;
  if (!point) {
    // A waypoint that is gone is skipped, one a frame, so a route of nothing but such points
    // cannot loop forever here.
    if (count) waypoint_ = (waypoint_ + 1) % count;
    return;
  }
  if (pauseLeft_ > 0) {
    pauseLeft_ -= engine::Time::deltaTime();
    return;
  }
  MoveTo(point->transform().position(), patrolSpeed);
  NavAgent* agent = Agent();
  if (!agent || agent->HasArrived()) {
    pauseLeft_ = waypointPause;
    waypoint_ = (waypoint_ + 1) % count;
    moving_ = false;
  }
}

void NpcBrain::Search() {
  MoveTo(lastSeen_, chaseSpeed);
  NavAgent* agent = Agent();
  if (agent && !agent->HasArrived()) return;
  // At the place: look about, then go back to the round.
  transform().Rotate({0, turnSpeed * kLookAboutRate * engine::Time::deltaTime(), 0}, false);
  // Counts down only once the place is reached. At the defaults the soldier turns 90 degrees a
  // second for 6 s, one and a half times round.
  searchLeft_ -= engine::Time::deltaTime();
  if (searchLeft_ > 0) return;
  Halt();
  SetState(patrolRoute.empty() ? State::Return : State::Patrol);
}

void NpcBrain::ReturnToPost() {
  MoveTo(post_, patrolSpeed);
  NavAgent* agent = Agent();
  if (agent && !agent->HasArrived()) return;
  Halt();
  SetState(State::Idle);
}

void NpcBrain::OnAttacked(const DamageInfo& info) {
  if (!isActiveAndEnabled() || seesPlayer_) return;
  lastSeen_ = info.attackerPosition;
  state_ = State::Search;
  // Cleared even when already searching, so that the next MoveTo heads for the new place though it
  // may lie within kReplanDistance of the old one.
  moving_ = false;
  searchLeft_ = searchTime;
  sightTimer_ = 0;
}

void NpcBrain::MoveTo(engine::Vec3 target, float speed) {
  NavAgent* agent = Agent();
  if (!agent) return;
  agent->speed = speed;
  // Measured from the last request, not the last target, so small shifts add up: after three of
  // 0.4 m one way (1.2 m) a new path is asked for.
  if (!moving_ || engine::Vec3::Distance(target, requested_) > kReplanDistance) {
    agent->SetDestination(target);
    requested_ = target;
    moving_ = true;
  }
  engine::Vec3 v = agent->velocity();
  if (!seesPlayer_ && v.x * v.x + v.z * v.z > 0.01f) Face(transform().position() + v);
}

void NpcBrain::Halt() {
  NavAgent* agent = Agent();
  if (agent && agent->hasDestination()) agent->Stop();
  moving_ = false;
}

void NpcBrain::Face(engine::Vec3 point) {
  const engine::Vec3 here = transform().position();
  engine::Vec3 flat{point.x - here.x, 0, point.z - here.z};
  if (flat.SqrMagnitude() < 1e-6f) return;
  const engine::Quat current = transform().rotation();
  const float angle = AngleToLook(flat, current);
  // At 360 degrees a second a 0.02 s frame allows 7.2 degrees, so a turn of 90 goes 0.08 of the
  // way. An angle within the step, zero included, snaps to the look, which also keeps the division
  // from meeting zero.
  const float step = turnSpeed * engine::Time::deltaTime();
  transform().SetRotation(angle <= step ? turn_.look
                                        : engine::Quat::Slerp(current, turn_.look, step / angle));
}

// Face reads turn_.look after this call and relies on it being the look along `flat`. A new way
// redoes look and angle, the same way from a new rotation only the angle, and when both are
// unchanged the kept angle is returned.
float NpcBrain::AngleToLook(engine::Vec3 flat, engine::Quat current) {
  if (!engine::SameBits(flat, turn_.flat)) {
    turn_.flat = flat;
    turn_.look = engine::Quat::LookRotation(flat);
  } else if (engine::SameBits(current, turn_.from)) {
    return turn_.angle;
  }
  turn_.from = current;
  turn_.angle = engine::Quat::Angle(current, turn_.look);
  return turn_.angle;
}

}  // namespace kit
