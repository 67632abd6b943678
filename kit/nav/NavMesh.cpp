/*
 * Owns a Detour mesh with the query object and filter that search it. Build takes the tile from
 * the cache or has it built and stored, then hands it to Detour. The queries first snap their
 * points to a polygon, where a reference of 0 means none was near enough, and go on from there.
 * They are const but share the search nodes inside query_, so two threads must not run them at
 * once.
 */
#include "kit/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "kit/nav/NavGeometry.h"
#include "kit/nav/NavMeshBuilder.h"
#include "kit/nav/NavMeshCache.h"

namespace kit {

namespace {

// A search that runs out of nodes yields the way to the best polygon so far, which FindPath
// reports as incomplete.
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxCorners = 256;

// Relies on x, y and z lying next to each other as floats, as Detour reads three from the pointer.
const float* Ptr(const engine::Vec3& v) { return &v.x; }
float* Ptr(engine::Vec3& v) { return &v.x; }

// Detour wants [0, 1).
float RandomUnit() { return std::min(engine::Random::Value(), 0.99999f); }

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error) {
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = settings;
  NavMeshData data;
  // The key is taken from the settings as requested. The build may raise the cell size in
  // nav->settings_, and a key made from that would not match the next start's request.
  const std::uint64_t key = NavMeshCache::Key(geometry, settings);
  nav->fromCache_ = NavMeshCache::Load(key, data, nav->settings_);
  if (!nav->fromCache_) {
    if (!NavMeshBuilder::Build(geometry, nav->settings_, data, error)) return nullptr;
    NavMeshCache::Store(key, data, nav->settings_);
  }
  nav->polygons_ = data.polygons;
  nav->mesh_ = dtAllocNavMesh();
  // On success the mesh owns the tile data and frees it; on failure it is still ours to free.
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data.data, data.size, DT_TILE_FREE_DATA))) {
    dtFree(data.data);
    error = "Detour could not load the navigation tile";
    return nullptr;
  }
  nav->query_ = dtAllocNavMeshQuery();
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kMaxQueryNodes))) {
    error = "Detour could not set up path queries";
    return nullptr;
  }
  nav->filter_ = std::make_unique<dtQueryFilter>();
  return nav;
}

// Both calls accept null, so a mesh given up halfway through Build is cleaned up here as well.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMesh::FindPath(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners) const {
  corners.clear();
  dtPolyRef startRef = 0, endRef = 0;
  engine::Vec3 start, end;
  query_->findNearestPoly(Ptr(from), Ptr(kSearchExtents), filter_.get(), &startRef, Ptr(start));
  query_->findNearestPoly(Ptr(to), Ptr(kSearchExtents), filter_.get(), &endRef, Ptr(end));
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  query_->findPath(startRef, endRef, Ptr(start), Ptr(end), filter_.get(), polys, &count, kMaxPathPolygons);
  if (count == 0) return false;
  // Detour also reports success for a path that stops short, so the last polygon is what tells. A
  // way of more than kMaxPathPolygons polygons is cut off and counts as incomplete too.
  const bool complete = polys[count - 1] == endRef;
  // Moves the end onto the last polygon reached, so that the corners stop there and do not head
  // for the unreachable point.
  if (!complete) query_->closestPointOnPoly(polys[count - 1], Ptr(end), Ptr(end), nullptr);
  engine::Vec3 points[kMaxCorners];
  int cornerCount = 0;
  query_->findStraightPath(Ptr(start), Ptr(end), polys, count, Ptr(points[0]), nullptr, nullptr, &cornerCount,
                           kMaxCorners);
  corners.assign(points, points + cornerCount);
  return complete && cornerCount > 0;
}

bool NavMesh::SamplePosition(engine::Vec3 p, float maxDistance, engine::Vec3& out) const {
  const engine::Vec3 extents{maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  engine::Vec3 nearest;
  query_->findNearestPoly(Ptr(p), Ptr(extents), filter_.get(), &ref, Ptr(nearest));
  if (!ref) return false;
  // Written only on success, so a failed call leaves the caller's value as it was.
  out = nearest;
  return true;
}

bool NavMesh::RandomPointAround(engine::Vec3 centre, float radius, engine::Vec3& out) const {
  dtPolyRef startRef = 0, ref = 0;
  engine::Vec3 start;
  query_->findNearestPoly(Ptr(centre), Ptr(kSearchExtents), filter_.get(), &startRef, Ptr(start));
  if (!startRef) return false;
  return dtStatusSucceed(query_->findRandomPointAroundCircle(startRef, Ptr(start), radius, filter_.get(),
                                                             RandomUnit, &ref, Ptr(out)));
}

bool NavMesh::RandomPoint(engine::Vec3& out) const {
  dtPolyRef ref = 0;
  return dtStatusSucceed(query_->findRandomPoint(filter_.get(), RandomUnit, &ref, Ptr(out)));
}

}  // namespace kit
