// The navigation mesh of a level. Place one in a level (or a scene): at its
// start it builds the mesh from the static colliders then present, so editing
// the level file and loading it again rebuilds it; "Build" rebuilds on demand
// (after a level's tree is switched on, say). It owns the crowd its agents
// walk in and moves them all once a frame, after every Update.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/nav/NavCrowd.h"
#include "kit/nav/NavGeometry.h"
#include "kit/nav/NavMesh.h"

namespace kit {

class NavAgent;

class NavMeshSurface : public engine::Component {
  ENGINE_TYPE(NavMeshSurface, engine::Component)
 public:
  float agentRadius = 0.4f;     // metres kept from walls
  float agentHeight = 1.8f;     // metres of headroom needed
  float agentMaxClimb = 0.45f;  // metres of step walked over
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;        // metres; finer is more exact and slower to build
  float cellHeight = 0.1f;      // metres
  int layerMask = static_cast<int>(NavGeometry::kDefaultLayers);  // layers whose colliders count
  bool onlyChildren = false;                                      // only colliders under this object
  bool buildOnStart = true;
  // Agents the crowd moves at once unless a level asks for more.
  static constexpr int kDefaultMaxAgents = 128;
  int maxAgents = kDefaultMaxAgents;

  // Builds (or rebuilds) the mesh from the colliders now in place; agents
  // join the new crowd at their next update. A failure is logged and leaves
  // the surface without a mesh.
  void Build();

  // Null until a build succeeded.
  const NavMesh* navMesh() const { return mesh_.get(); }
  NavCrowd* crowd() { return crowd_.get(); }
  // Counts successful builds, so agents notice a new crowd.
  int generation() const { return generation_; }
  float lastBuildSeconds() const { return lastBuildSeconds_; }

  // Agents in the crowd, moved after every crowd step.
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);

  static void Describe(engine::TypeBuilder<NavMeshSurface>& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("onlyChildren", &NavMeshSurface::onlyChildren)
        .Field("buildOnStart", &NavMeshSurface::buildOnStart)
        .Field("maxAgents", &NavMeshSurface::maxAgents)
        .Method("Build", &NavMeshSurface::Build);
  }

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  NavMeshSettings Settings() const;

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;  // after mesh_: goes first
  std::vector<engine::Ref<NavAgent>> agents_;
  int generation_ = 0;
  float lastBuildSeconds_ = 0;
};

}  // namespace kit
