#include "engine/physics/FastRayCast.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

struct Hit {
  btScalar fraction;
  btVector3 normal;  // world space
};

// The segment from `o` to `o + d` (local space) against an axis-aligned box
// of half extents `h` centred at the origin, by slabs. None when it misses or
// starts inside.
std::optional<Hit> SegmentBox(const btVector3& o, const btVector3& d, const btVector3& h) {
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < SIMD_EPSILON) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    btScalar sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = sign;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return std::nullopt;
  }
  if (axis < 0 || enter < 0 || enter > 1) return std::nullopt;
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  return Hit{enter, normal};
}

// The segment from `o` to `o + d` against a sphere of radius `r` at the origin.
std::optional<Hit> SegmentSphere(const btVector3& o, const btVector3& d, btScalar r) {
  btScalar a = d.length2();
  if (a < SIMD_EPSILON * SIMD_EPSILON) return std::nullopt;
  btScalar c = o.length2() - r * r;
  if (c <= 0) return std::nullopt;  // starts inside
  btScalar b = o.dot(d);
  btScalar disc = b * b - a * c;
  if (b >= 0 || disc < 0) return std::nullopt;
  btScalar t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return std::nullopt;
  return Hit{t, (o + d * t).normalized()};
}

bool IsPrimitive(const btCollisionShape& shape) {
  int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

std::optional<Hit> CastPrimitive(const btCollisionShape& shape, const btTransform& frame,
                                 const btVector3& from, const btVector3& to) {
  btTransform inverse = frame.inverse();
  btVector3 o = inverse * from;
  btVector3 d = inverse.getBasis() * (to - from);
  std::optional<Hit> hit;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    hit = SegmentBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
  else
    hit = SegmentSphere(o, d, static_cast<const btSphereShape&>(shape).getRadius());
  if (hit) hit->normal = frame.getBasis() * hit->normal;
  return hit;
}

void Report(const btCollisionObject& object, const std::optional<Hit>& hit, int child,
            btCollisionWorld::RayResultCallback& callback) {
  if (!hit || hit->fraction >= callback.m_closestHitFraction) return;
  btCollisionWorld::LocalShapeInfo info;
  info.m_shapePart = -1;
  info.m_triangleIndex = child;
  btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &info : nullptr, hit->normal, hit->fraction);
  callback.addSingleResult(result, true);
}

// Handles `object` in closed form when every shape in it allows; false leaves
// it to Bullet. Each child of a compound is reported on its own, as Bullet
// does, so that the callback may refuse one and keep another.
bool CastObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                btCollisionWorld::RayResultCallback& callback) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& frame = object.getWorldTransform();
  if (IsPrimitive(shape)) {
    Report(object, CastPrimitive(shape, frame, from, to), -1, callback);
    return true;
  }
  if (!shape.isCompound()) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (!IsPrimitive(*compound.getChildShape(i))) return false;
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    Report(object, CastPrimitive(*compound.getChildShape(i), frame * compound.getChildTransform(i), from, to),
           i, callback);
  return true;
}

// The ray along a unit direction, as the box test wants it: the inverses of
// the direction's components, and for each axis which face of a box the ray
// meets first (1: the upper one), so that the test needs no comparisons to
// sort the faces. Every tree node of every ray goes through it.
struct RayAxes {
  btVector3 from;
  btVector3 inverse;
  int nearFace[3];
};

// The ray's entry distance into `box` (`enter`), if it enters within `limit`.
inline bool EntersBox(const RayAxes& ray, const btDbvtVolume& box, btScalar limit, btScalar& enter) {
  const btVector3* faces[2] = {&box.Mins(), &box.Maxs()};
  enter = 0;
  btScalar exit = limit;
  for (int i = 0; i < 3; ++i) {
    enter = std::max(enter, ((*faces[ray.nearFace[i]])[i] - ray.from[i]) * ray.inverse[i]);
    exit = std::min(exit, ((*faces[1 - ray.nearFace[i]])[i] - ray.from[i]) * ray.inverse[i]);
  }
  return enter <= exit;
}

// Walks Bullet's bounding-volume trees depth first, shortening the ray to the
// closest hit so far: past it nothing can be closer. (Bullet's own walk keeps
// the full length and so visits every box the whole ray crosses.) Visiting
// the nearer child first saved fewer boxes than sorting the two cost.
class RayWalk {
 public:
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
      : from_(from), to_(to), length_((to - from).length()), callback_(callback), stack_(Stack()) {
    btVector3 direction = (to - from) / length_;
    axes_.from = from;
    for (int i = 0; i < 3; ++i) {
      axes_.inverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      axes_.nearFace[i] = axes_.inverse[i] < 0 ? 1 : 0;
    }
  }

  void Walk(const btDbvtNode* root) {
    if (!root) return;
    stack_.clear();
    if (btScalar enter; EntersBox(axes_, root->volume, Limit(), enter)) stack_.push_back({root, enter});
    while (!stack_.empty()) {
      auto [node, enter] = stack_.back();
      stack_.pop_back();
      if (enter > Limit() || callback_.m_closestHitFraction == 0) continue;
      if (node->isleaf()) {
        Visit(*static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
        continue;
      }
      Push(node->childs[0], node->childs[1]);
    }
  }

 private:
  struct Pending {
    const btDbvtNode* node;
    btScalar enter;
  };

  btScalar Limit() const { return callback_.m_closestHitFraction * length_; }

  void Push(const btDbvtNode* a, const btDbvtNode* b) {
    btScalar ea, eb;
    const bool inA = EntersBox(axes_, a->volume, Limit(), ea);
    const bool inB = EntersBox(axes_, b->volume, Limit(), eb);
    if (inB) stack_.push_back({b, eb});
    if (inA) stack_.push_back({a, ea});
  }

  void Visit(btCollisionObject& object) {
    if (!callback_.needsCollision(object.getBroadphaseHandle())) return;
    if (CastObject(object, from_, to_, callback_)) return;
    btTransform start(btQuaternion::getIdentity(), from_), end(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), callback_);
  }

  // One list for every walk (a walk never starts another), so a warm ray
  // allocates nothing; reached once per ray, as a thread's own costs a call.
  static std::vector<Pending>& Stack() {
    static thread_local std::vector<Pending> stack;
    return stack;
  }

  btVector3 from_, to_;
  RayAxes axes_;
  btScalar length_;
  btCollisionWorld::RayResultCallback& callback_;
  std::vector<Pending>& stack_;
};

}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
  // The world builds its broadphase as a btDbvtBroadphase: the resting
  // objects' tree and the moving objects' tree.
  auto& broadphase = static_cast<btDbvtBroadphase&>(*world.getBroadphase());
  if (!((to - from).length2() > 0)) return;
  RayWalk walk(from, to, callback);
  walk.Walk(broadphase.m_sets[1].m_root);
  walk.Walk(broadphase.m_sets[0].m_root);
}

}  // namespace engine
