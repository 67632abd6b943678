/*
 * Turns collider descriptors into Bullet shapes and answers nearest-point questions about them.
 * BuildShape cleans the scale and the sizes before it creates anything, so NaN, zero or negative
 * input still gives a shape with positive extents. ShapeFrame places that shape, and
 * ClosestPointOnShape moves the point into such a frame, solves the problem there and moves the
 * answer back.
 */
#include "engine/physics/ShapeGeometry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

constexpr float kMinSize = 0.001f;
// Bullet's usual convex margin; boxes keep their exact size, the margin only
// rounds their edges.
constexpr float kBoxMargin = 0.04f;

// -2 becomes 2, while 0, NaN and infinity become kMinSize.
float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize; }
// A zero scale stays zero here; Extent lifts the scaled size to the floor afterwards.
float ScaleFactor(float v) { return std::isfinite(v) ? std::fabs(v) : 1.0f; }
float Component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

std::unique_ptr<btConvexShape> BuildBox(Vec3 size, Vec3 scale) {
  btVector3 half(Extent(size.x * scale.x) * 0.5f, Extent(size.y * scale.y) * 0.5f,
                 Extent(size.z * scale.z) * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet takes the margin out of the half extents, so it may not exceed the thinnest one: a box
  // 0.02 thick gets a margin of 0.01.
  box->setMargin(std::min(kBoxMargin, half[half.minAxis()]));
  return box;
}

std::unique_ptr<btConvexShape> BuildCapsule(const ColliderShape& shape, Vec3 scale) {
  // A direction outside 0 to 2 falls back to the y axis.
  int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
  // The caps must stay round, so the larger of the two cross scales sets the radius. Along y with
  // radius 0.5, height 2 and scale (3, 1, 1), the radius becomes 1.5 and the cylinder 2 - 3, held
  // at 0: a sphere.
  float across = std::max(Component(scale, (axis + 1) % 3), Component(scale, (axis + 2) % 3));
  float radius = Extent(shape.radius * across);
  float height = std::isfinite(shape.height) ? std::fabs(shape.height * Component(scale, axis)) : 0.0f;
  float cylinder = std::max(height - 2.0f * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

btVector3 ClosestOnCapsule(const btCapsuleShape& capsule, const btVector3& local) {
  int axis = capsule.getUpAxis();
  float halfHeight = capsule.getHalfHeight();
  btVector3 spine(0, 0, 0);
  // The nearest point on the capsule's inner segment; the surface lies one radius out from it.
  spine[axis] = std::clamp(local[axis], -halfHeight, halfHeight);
  btVector3 out = local - spine;
  float radius = capsule.getRadius();
  // Radius 0.5, half height 1 and local (2, 3, 0) give spine (0, 1, 0) and a result near (0.35,
  // 1.35, 0). Points inside return early, so a zero vector is never normalized.
  return out.length2() <= radius * radius ? local : spine + out.normalized() * radius;
}

btVector3 ClosestOnSphere(const btSphereShape& sphere, const btVector3& local) {
  float radius = sphere.getRadius();
  return local.length2() <= radius * radius ? local : local.normalized() * radius;
}

btVector3 ClosestOnBox(const btBoxShape& box, const btVector3& local) {
  btVector3 half = box.getHalfExtentsWithMargin();
  return {std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
          std::clamp(local.z(), -half.z(), half.z())};
}

}  // namespace

std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape, Vec3 scale) {
  Vec3 s{ScaleFactor(scale.x), ScaleFactor(scale.y), ScaleFactor(scale.z)};
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(Extent(shape.radius * std::max({s.x, s.y, s.z})));
    case ShapeKind::Capsule:
      return BuildCapsule(shape, s);
    case ShapeKind::Box:
      // Leaves the switch, so that a kind outside the enum also ends up as a box.
      break;
  }
  return BuildBox(shape.size, s);
}

btTransform ShapeFrame(const ColliderShape& shape, const Pose& pose) {
  // Uses the signed scale, unlike the sizes in BuildShape: a negative scale moves the centre to
  // the other side.
  Vec3 offset = pose.rotation.Normalized() * Vec3::Scale(shape.center, pose.scale);
  return ToBullet(pose.position + offset, pose.rotation);
}

btVector3 ClosestPointOnShape(const btCollisionShape& shape, const btTransform& frame, const btVector3& p) {
  // The frame only rotates and moves, so the nearest point in local space is also the nearest in
  // the world.
  btVector3 local = frame.invXform(p);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return frame * ClosestOnBox(static_cast<const btBoxShape&>(shape), local);
    case SPHERE_SHAPE_PROXYTYPE:
      return frame * ClosestOnSphere(static_cast<const btSphereShape&>(shape), local);
    case CAPSULE_SHAPE_PROXYTYPE:
      return frame * ClosestOnCapsule(static_cast<const btCapsuleShape&>(shape), local);
    default:
      return p;
  }
}

}  // namespace engine
