#include "kit/player/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTinyMove = 1e-5f;
constexpr float kSlideAway = 0.02f;  // share of a blocked slide turned away from the contact
// An edge of a step reports a slanted normal; a short ray down next to the
// contact finds the surface the capsule actually stands on.
constexpr float kEdgeProbeHeight = 0.05f;
constexpr float kEdgeProbeLength = 0.15f;
constexpr float kEdgeProbeInset = 0.02f;

Vec3 Planar(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool CapsuleMover::Cast(Vec3 center, Vec3 direction, float distance, engine::RaycastHit& hit) const {
  return engine::Physics::CapsuleCast(center, s_.radius, s_.height, direction, hit, distance, s_.layerMask);
}

float CapsuleMover::Advance(Vec3& center, Vec3 direction, float distance) const {
  if (distance <= kTinyMove) return 0;
  engine::RaycastHit hit;
  float travel = Cast(center, direction, distance + s_.skinWidth, hit)
                     ? std::clamp(hit.distance - s_.skinWidth, 0.0f, distance)
                     : distance;
  center += direction.Normalized() * travel;
  return travel;
}

bool CapsuleMover::Walkable(Vec3 center, const engine::RaycastHit& hit, float& surface) const {
  surface = hit.point.y;
  float minUp = std::cos(s_.slopeLimit * engine::Mathf::Deg2Rad) - 1e-3f;
  if (hit.normal.y >= minUp) return true;
  if (hit.normal.y <= 0) return false;
  // Probe just past the contact, away from the capsule: on a ledge that is the top of
  // the step, whose height the contact on the shape's rounded edge understates.
  engine::RaycastHit below;
  Vec3 from =
      hit.point + Planar(hit.point - center).Normalized() * kEdgeProbeInset + Vec3(0, kEdgeProbeHeight, 0);
  if (!engine::Physics::Raycast(from, Vec3(0, -1, 0), below, kEdgeProbeLength, s_.layerMask)) return false;
  surface = below.point.y;
  return below.normal.y >= minUp;
}

void CapsuleMover::Slide(Vec3& center, Vec3 displacement, float climbTop) const {
  Vec3 remaining = displacement;
  for (int i = 0; i < kSlideIterations && remaining.Magnitude() > kTinyMove; ++i) {
    float length = remaining.Magnitude();
    Vec3 direction = remaining / length;
    engine::RaycastHit hit;
    if (!Cast(center, direction, length + s_.skinWidth, hit)) {
      center += remaining;
      return;
    }
    float travel = std::clamp(hit.distance - s_.skinWidth, 0.0f, length);
    center += direction * travel;
    remaining = direction * (length - travel);
    // Ground too steep to walk is a wall, and so is a ledge higher than a step:
    // slide along it, never up it.
    float surface = 0;
    const bool climbable = Walkable(center, hit, surface) && surface <= climbTop;
    Vec3 normal = climbable ? hit.normal : Planar(hit.normal).Normalized();
    if (normal == Vec3::Zero()) normal = hit.normal;
    remaining -= normal * Vec3::Dot(remaining, normal);
    // Touching the end of a wall, the cast reports a normal a little off the
    // edge's own: the slide along it still leans into the wall, meets it again
    // at once, and the player stands stuck a hair short of the corner. A slide
    // that got nowhere leans a little away from what it touches instead.
    if (travel <= kTinyMove) remaining += normal * (kSlideAway * remaining.Magnitude());
  }
}

CapsuleMover::Down CapsuleMover::ProbeDown(Vec3 center, float distance) const {
  Down down;
  down.travel = distance;
  engine::RaycastHit hit;
  if (!Cast(center, Vec3(0, -1, 0), distance + s_.skinWidth, hit)) return down;
  down.hit = true;
  down.travel = std::clamp(hit.distance - s_.skinWidth, 0.0f, distance);
  down.normal = hit.normal;
  down.walkable = Walkable(center, hit, down.surface);
  return down;
}

CapsuleMove CapsuleMover::Move(Vec3 feet, Vec3 displacement, bool wasGrounded) const {
  CapsuleMove out;
  Vec3 center = Center(feet);
  out.pushedOut = engine::Physics::CapsuleDepenetration(center, s_.radius, s_.height, s_.layerMask);
  center += out.pushedOut;
  bool rising = displacement.y > 0;
  // The highest ground the move may climb onto: a step above the feet it started on.
  const float climbTop = feet.y + s_.stepOffset;
  float stepUp = 0;
  if (rising) {
    out.hitCeiling = Advance(center, Vec3::Up(), displacement.y) < displacement.y - kTinyMove;
  } else if (wasGrounded) {
    stepUp = Advance(center, Vec3::Up(), s_.stepOffset);
  }
  Vec3 beforeSide = center;
  Slide(center, Planar(displacement), climbTop);
  float fall = std::max(-displacement.y, 0.0f);
  float snap = wasGrounded && !rising ? s_.stepOffset : 0.0f;
  Down down = ProbeDown(center, stepUp + fall + snap);
  if (down.hit && stepUp > 0 && (!down.walkable || down.surface > climbTop)) {
    // The step landed on ground too steep to stand on, or on a ledge higher than a
    // step (the rounded bottom perches on its edge): take the move again at the old height.
    center = beforeSide - Vec3(0, stepUp, 0);
    stepUp = 0;
    Slide(center, Planar(displacement), climbTop);
    down = ProbeDown(center, fall + snap);
  }
  float freeFall = stepUp + fall;
  if (down.hit && down.walkable) {
    center.y -= down.travel;
    out.grounded = true;
    out.groundNormal = down.normal;
  } else if (down.hit && down.travel < freeFall) {
    // Ground too steep to stand on: slide down along it.
    center.y -= down.travel;
    Slide(center, Vec3(0, down.travel - freeFall, 0), climbTop);
  } else {
    center.y -= freeFall;
  }
  out.feet = center - Vec3(0, s_.height * 0.5f, 0);
  return out;
}

bool CapsuleMover::HasRoomFor(Vec3 feet, float height) const {
  float grow = height - s_.height;
  if (grow <= 0) return true;
  engine::RaycastHit hit;
  return !Cast(Center(feet), Vec3::Up(), grow + s_.skinWidth, hit);
}

}  // namespace kit
