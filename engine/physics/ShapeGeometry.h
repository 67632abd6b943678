// Geometry of collider shapes: building the Bullet shape for a descriptor at
// a given scale, placing it inside its collider, and finding the point of a
// built shape nearest to a given point (used by overlap tests and explosions).
#pragma once

#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btConvexShape;
class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

// Builds the convex shape for `shape` under the lossy scale `scale` (see
// ColliderShape for the scaling rules and size floors).
std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape, Vec3 scale);

// The shape's frame relative to the collider's pose: the pose rotation, and
// the pose position moved by the scaled, rotated centre.
btTransform ShapeFrame(const ColliderShape& shape, const Pose& pose);

// The point of a box, sphere or capsule (placed at `frame`) nearest to `p`;
// `p` itself when inside. Other shape types answer `p`.
btVector3 ClosestPointOnShape(const btCollisionShape& shape, const btTransform& frame, const btVector3& p);

}  // namespace engine
