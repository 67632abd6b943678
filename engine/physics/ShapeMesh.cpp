/*
 * Turns a collider shape into triangles at the end of shared vertex and index lists. BuildShape
 * applies the scale, btShapeHull makes a hull of the result, and ShapeFrame takes its points to
 * world space. FacesOutward then settles the winding of each triangle.
 */
#include "engine/physics/ShapeMesh.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

namespace {

// True when the cross product of the triangle's edges points away from the
// shape's centre; the hull lists its faces in no promised order.
bool FacesOutward(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& centre) {
  btVector3 normal = (b - a).cross(c - a);
  // One corner is enough for the test because the shape is convex and its centre lies inside.
  return normal.dot(a - centre) >= 0;
}

}  // namespace

void AppendShapeTriangles(const ColliderShape& shape, const Pose& pose, std::vector<float>& vertices,
                          std::vector<int>& indices) {
  std::unique_ptr<btConvexShape> convex = BuildShape(shape, pose.scale);
  btShapeHull hull(convex.get());
  // Leaves before anything is appended, so a failed hull changes neither list.
  if (!hull.buildHull(convex->getMargin())) return;
  btTransform frame = ShapeFrame(shape, pose);
  // Hull indices start at 0, so they are shifted past the vertices already there: with 24 floats
  // in the list, hull vertex 0 becomes 8.
  const int first = static_cast<int>(vertices.size() / 3);
  for (int i = 0; i < hull.numVertices(); ++i) {
    btVector3 v = frame(hull.getVertexPointer()[i]);
    vertices.insert(vertices.end(), {v.x(), v.y(), v.z()});
  }
  const btVector3 centre = frame.getOrigin();
  const unsigned int* index = hull.getIndexPointer();
  for (int t = 0; t + 2 < hull.numIndices(); t += 3) {
    int a = static_cast<int>(index[t]), b = static_cast<int>(index[t + 1]),
        c = static_cast<int>(index[t + 2]);
    const btVector3* p = hull.getVertexPointer();
    // Swapping two corners flips the sign of the cross product.
    if (!FacesOutward(frame(p[a]), frame(p[b]), frame(p[c]), centre)) std::swap(b, c);
    indices.insert(indices.end(), {first + a, first + b, first + c});
  }
}

}  // namespace engine
