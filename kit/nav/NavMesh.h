// A built navigation mesh: Recast turns level triangles into walkable
// polygons shrunk by the agent's radius, Detour answers path queries on them.
// One tile covers the whole level; levels are small arenas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "kit/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace kit {

class NavGeometry;

class NavMesh {
 public:
  // How far from the mesh (horizontally, vertically) a query point may lie.
  static constexpr engine::Vec3 kSearchExtents{2.0f, 4.0f, 2.0f};
  static constexpr int kMaxPathPolygons = 512;

  // Null with `error` set when the geometry holds no walkable surface or
  // Recast refuses it.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Corners of the straight path from the mesh point nearest `from` to the
  // one nearest `to`. True when the path reaches `to`'s polygon; false (with
  // the corners of the way to the nearest reachable point, or none when
  // either end is off the mesh) otherwise.
  bool FindPath(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners) const;
  // The mesh point nearest `p` within `maxDistance` (horizontally and
  // vertically); false when there is none.
  bool SamplePosition(engine::Vec3 p, float maxDistance, engine::Vec3& out) const;
  // A point within `radius` of `centre` reachable from it, drawn with the
  // engine's random numbers; false when `centre` is off the mesh.
  bool RandomPointAround(engine::Vec3 centre, float radius, engine::Vec3& out) const;
  // A random point of the whole mesh, each polygon weighted by its area.
  bool RandomPoint(engine::Vec3& out) const;

  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }
  // Loaded from the cache of built meshes rather than built now.
  bool fromCache() const { return fromCache_; }
  dtNavMesh& mesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  NavMesh() = default;

  NavMeshSettings settings_;
  int polygons_ = 0;
  bool fromCache_ = false;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace kit
