// Ray queries through Bullet's broadphase with exact, closed-form tests for
// boxes and spheres, the shapes level geometry is made of. Bullet's own ray
// test runs a general convex cast on every candidate (about a microsecond
// each), which made a ray across a level of crates cost 10 µs or more; the
// closed-form tests cost a few nanoseconds and place the hit exactly. Other
// shapes (capsules, and bodies made of them) still go through Bullet.
//
// The results match Bullet's ray test: a collider holding the ray's origin is
// not hit, hits are reported to the callback as fraction and world normal,
// with a compound's child index as the shape's triangle index.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace engine
