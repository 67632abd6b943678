/*
 * Ties a scene's colliders, the mesh built from them and the crowd walking on it into one
 * component. Enabling it makes it the current surface, Start may build it, and each LateUpdate
 * moves the crowd and then lets the joined agents react. Build can be called again at any time
 * outside that update; it empties the agent list, and a failure leaves neither mesh nor crowd.
 */
#include "kit/nav/NavMeshSurface.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kit/nav/NavAgent.h"
#include "kit/nav/Navigation.h"

namespace kit {

// Limits the fields to what the build can work with. The cell sizes are divisors there, so a value
// of 0 becomes 0.01 m.
NavMeshSettings NavMeshSurface::Settings() const {
  NavMeshSettings s;
  s.agentRadius = std::max(agentRadius, 0.0f);
  s.agentHeight = std::max(agentHeight, cellHeight);
  s.agentMaxClimb = std::max(agentMaxClimb, 0.0f);
  s.agentMaxSlope = std::clamp(agentMaxSlope, 0.0f, 89.0f);
  s.cellSize = std::max(cellSize, 0.01f);
  s.cellHeight = std::max(cellHeight, 0.01f);
  return s;
}

void NavMeshSurface::Build() {
  const auto started = std::chrono::steady_clock::now();
  NavGeometry geometry =
      NavGeometry::FromScene(static_cast<std::uint32_t>(layerMask), onlyChildren ? gameObject() : nullptr);
  std::string error;
  // The old crowd holds the old mesh: both go, and every agent rejoins.
  crowd_.reset();
  agents_.clear();
  mesh_ = NavMesh::Build(geometry, Settings(), error);
  lastBuildSeconds_ = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  if (!mesh_) {
    engine::Log::Error("navigation mesh of '" + gameObject()->Path() + "': " + error);
    return;
  }
  crowd_ = std::make_unique<NavCrowd>(*mesh_, std::max(maxAgents, 1));
  // Counts successful builds only.
  ++generation_;
  engine::Log::Info("navigation mesh of '" + gameObject()->Path() +
                    "': " + std::to_string(mesh_->polygonCount()) + " polygons from " +
                    std::to_string(geometry.triangleCount()) + " triangles" +
                    (mesh_->fromCache() ? ", from the cache" : ""));
}

void NavMeshSurface::OnEnable() { Navigation::SetCurrent(this); }

void NavMeshSurface::Start() {
  if (buildOnStart) Build();
}

// Leaving first keeps an agent that joins twice from being listed twice.
void NavMeshSurface::Join(NavAgent& agent) {
  Leave(agent);
  agents_.emplace_back(&agent);
}

// Also drops references whose agent is gone.
void NavMeshSurface::Leave(NavAgent& agent) {
  std::erase_if(agents_, [&agent](const engine::Ref<NavAgent>& a) { return !a || a.Get() == &agent; });
}

void NavMeshSurface::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // No time passes while the game is paused, and then nothing moves.
  if (!crowd_ || dt <= 0) return;
  crowd_->Update(dt);
  // All agents check their way before the first one follows the crowd. Neither call may join or
  // leave, as that would change the list during the loop.
  for (const engine::Ref<NavAgent>& agent : agents_)
    if (NavAgent* a = agent.Get()) a->CheckWay(dt);
  for (const engine::Ref<NavAgent>& agent : agents_)
    if (NavAgent* a = agent.Get()) a->FollowCrowd(dt);
}

}  // namespace kit
