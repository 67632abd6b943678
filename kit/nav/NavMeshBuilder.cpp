/*
 * Runs Recast's stages in a fixed order, each fed by the one before: configuration, solid voxels,
 * regions, polygons, Detour tile. A stage that fails returns null or false, and Build turns that
 * into an error text. The intermediate results free themselves, and just the tile data leaves
 * through the output. The settings go in and out, because the configuration may raise the cell
 * size and the caller keeps the value really used.
 */
#include "kit/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "kit/nav/NavGeometry.h"

namespace kit {

namespace {

// Every walkable polygon gets this flag; the default query filter takes it.
constexpr unsigned short kWalkableFlag = 1;
// Divided by the cell size before use: 60 cells at 0.2 m.
constexpr float kMaxEdgeLength = 12.0f;  // metres
// Squared into an area of 64 cells, which is 1.6 m by 1.6 m at the default cell size.
constexpr int kMinRegionSide = 8;        // cells; smaller islands are dropped
constexpr int kMergeRegionSide = 20;     // cells
// Also the most that Detour accepts per polygon.
constexpr int kVertsPerPoly = 6;

// Makes a Recast free function part of the deleter's type, so the smart pointers below store no
// function pointer.
template <auto Free>
struct RecastDeleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcFreePolyMeshDetail>>;

// Turns metres into cells. The agent's height and radius round up and its climb rounds down, so
// the voxel agent is never smaller or nimbler than the real one: with the defaults 1.8 m becomes
// 18 cells, 0.4 m becomes 2 and a climb of 0.45 m becomes 4, or 0.4 m.
rcConfig MakeConfig(const NavGeometry& geometry, NavMeshSettings& settings) {
  rcConfig cfg{};
  const std::vector<float>& v = geometry.vertices();
  rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), cfg.bmin, cfg.bmax);
  float side = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // A level 600 m across would need 3000 cells of 0.2 m a side, so its cells grow to 0.4 m. This
  // has to be settled before the grid size and the other cell counts are worked out.
  if (side / settings.cellSize > NavMeshBuilder::kMaxGridSide) {
    settings.cellSize = side / NavMeshBuilder::kMaxGridSide;
    engine::Log::Info("navigation mesh: level is " + std::to_string(side) + " m across, cells raised to " +
                      std::to_string(settings.cellSize) + " m");
  }
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = kMinRegionSide * kMinRegionSide;
  cfg.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  return cfg;
}

// Voxelises the triangles and keeps the spans an agent can stand in.
Heightfield Rasterize(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geometry) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  const std::vector<float>& v = geometry.vertices();
  const int vertexCount = static_cast<int>(v.size() / 3);
  const int triangles = geometry.triangleCount();
  // Marking changes only the triangles that are flat enough. Steep ones keep the null area but are
  // rasterised all the same, so they still block the way.
  std::vector<unsigned char> areas(triangles, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), vertexCount, geometry.indices().data(),
                          triangles, areas.data());
  if (!rcRasterizeTriangles(&ctx, v.data(), vertexCount, geometry.indices().data(), areas.data(), triangles,
                            *solid, cfg.walkableClimb))
    return nullptr;
  // Has to run before the ledge filter: it makes low obstacles such as kerbs walkable again, and
  // would otherwise undo what that filter removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

// Erosion comes before the distance field and the regions, so that these cover only ground where
// the agent's centre may stand. The border size is 0 because a single tile has no neighbours to
// join.
CompactHeightfield Regions(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) {
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return nullptr;
  return chf;
}

bool Polygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, PolyMesh& mesh,
              PolyMeshDetail& detail) {
  ContourSet contours(rcAllocContourSet());
  mesh.reset(rcAllocPolyMesh());
  detail.reset(rcAllocPolyMeshDetail());
  if (!contours || !mesh || !detail ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
      !rcBuildPolyMeshDetail(&ctx, *mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return false;
  // Recast leaves the flags at zero, and the query filter would then pass no polygon at all.
  for (int i = 0; i < mesh->npolys; ++i)
    mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  return true;
}

// The agent's measures go to Detour in metres, not in the cells used by the Recast stages. Detour
// copies the arrays into the one block it allocates, so both meshes may be freed afterwards.
bool CreateTile(const rcPolyMesh& mesh, const rcPolyMeshDetail& detail, const NavMeshSettings& settings,
                NavMeshData& out) {
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.cs = mesh.cs;
  params.ch = mesh.ch;
  // The tree lets Detour find the polygons near a point without testing the whole tile.
  params.buildBvTree = true;
  out.polygons = mesh.npolys;
  return dtCreateNavMeshData(&params, &out.data, &out.size);
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& geometry, NavMeshSettings& settings, NavMeshData& out,
                           std::string& error) {
  // Comes first because the bounds are started from the first vertex, which must exist.
  if (geometry.empty()) {
    error = "no static colliders to walk on";
    return false;
  }
  // False turns off Recast's log and timers.
  rcContext ctx(false);
  const rcConfig cfg = MakeConfig(geometry, settings);
  Heightfield solid = Rasterize(ctx, cfg, geometry);
  CompactHeightfield chf = solid ? Regions(ctx, cfg, *solid) : nullptr;
  PolyMesh mesh;
  PolyMeshDetail detail;
  if (!chf || !Polygons(ctx, cfg, *chf, mesh, detail)) {
    error = "Recast could not build the level's polygons";
    return false;
  }
  // Detour would refuse an empty mesh as well, but with a message that says less about the level.
  if (mesh->npolys == 0) {
    error = "nothing in the level is walkable for the agent";
    return false;
  }
  if (!CreateTile(*mesh, *detail, settings, out)) {
    error = "Detour refused the navigation tile";
    return false;
  }
  return true;
}

}  // namespace kit
