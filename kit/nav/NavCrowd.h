// Detour's crowd over one navigation mesh: every agent follows its own path
// corridor (re-planned when the corridor goes stale), keeps its radius from
// walls and from other agents, and steers around them. Agents are addressed
// by the slot index Add returns.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace kit {

class NavMesh;

struct NavAgentParams {
  float radius = 0.4f;        // metres
  float height = 1.8f;        // metres
  float speed = 3.5f;         // m/s
  float acceleration = 8.0f;  // m/s²
  // Steer round other agents ahead of time; agents at rest need not (they
  // are still pushed apart), and the sampling is the crowd's dearest part.
  bool avoidOthers = true;

  bool operator==(const NavAgentParams&) const = default;
};

// What an agent asked of the crowd, as a replay needs it.
struct NavCrowdCommand {
  enum class Kind { Add, Remove, Target, Stop, Hold, Params, Update };
  Kind kind;
  int agent;
  engine::Vec3 at;        // the target, where the agent is held, or the mesh point it joins at
  NavAgentParams params;  // for Add and Params
  float dt = 0;           // seconds, for Update
};

class NavCrowd {
 public:
  // `mesh` must outlive the crowd.
  NavCrowd(const NavMesh& mesh, int maxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // The slot of a new agent at the mesh point nearest `position`; -1 when the
  // crowd is full or `position` is off the mesh.
  int Add(engine::Vec3 position, const NavAgentParams& params);
  void Remove(int agent);
  void SetParams(int agent, const NavAgentParams& params);
  // False when `target` is off the mesh.
  bool SetTarget(int agent, engine::Vec3 target);
  void Stop(int agent);
  // Puts the agent back at `position` at rest (something the mesh does not
  // know of stood in its way); its path follows at the next update.
  void Hold(int agent, engine::Vec3 position);
  // Moves every agent by `dt` seconds.
  void Update(float dt);

  engine::Vec3 Position(int agent) const;
  engine::Vec3 Velocity(int agent) const;
  // Where the agent's path ends: its target, or the nearest point to it that
  // can be reached when the path is partial.
  engine::Vec3 PathEnd(int agent) const;
  bool IsPartial(int agent) const;
  // A target is set and its path found (or still being searched).
  bool IsMoving(int agent) const;
  // False when every slot is taken.
  bool HasRoom() const;

  // Appends every Add, Remove, SetTarget, Stop, Hold, SetParams and Update
  // to `log`, in order, from now on; null stops. A benchmark replays them
  // against a bare Detour crowd, which follows this one exactly when it has
  // seen every call since both were empty.
  void Record(std::vector<NavCrowdCommand>* log) { log_ = log; }
  dtCrowd& detour() const { return *crowd_; }
  // The agent settings Detour is given for `params`.
  static void ToDetour(const NavAgentParams& params, dtCrowdAgentParams& out);

 private:
  void Note(NavCrowdCommand::Kind kind, int agent, engine::Vec3 at, const NavAgentParams& params = {},
            float dt = 0) {
    if (log_) log_->push_back({kind, agent, at, params, dt});
  }

  const NavMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavCrowdCommand>* log_ = nullptr;
};

}  // namespace kit
