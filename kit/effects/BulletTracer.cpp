/*
 * Tests each frame's stretch of flight with a ray before moving along it, and gives the object up
 * through ObjectPool::Release when the flight ends.
 */
#include "kit/effects/BulletTracer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

void BulletTracer::Update() {
  float step = speed * engine::Time::deltaTime();
  if (!(step > 0)) return;
  // The last step is cut to what is left: at 199 of 200 metres, a 4 metre step becomes 1.
  step = std::min(step, maxDistance - travelled_);
  engine::Transform& t = transform();
  engine::RaycastHit hit;
  bool blocked =
      engine::Physics::Raycast(t.position(), t.forward(), hit, step, hitMask) && !hit.collider->isTrigger;
  if (blocked) step = hit.distance;
  t.SetPosition(t.position() + t.forward() * step);
  travelled_ += step;
  if (blocked || travelled_ >= maxDistance) ObjectPool::Release(gameObject());
}

}  // namespace kit
