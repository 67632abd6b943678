/*
 * Checks path finding, mesh building and walking agents on a mesh built from live colliders,
 * mostly in the 60 x 60 m test arena. The fixture builds the arena and runs one frame, and the
 * tests then query paths through the static Navigation calls or let soldiers walk while frames
 * tick. A path is judged by its shape: two corners mean a straight line, and more mean a bend
 * round something. The mesh is a snapshot, so tests that add or remove boxes build again before
 * they ask. Static queries answer from one current surface, so a test that makes a second surface
 * has to mind which of them is current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/nav/NavAgent.h"
#include "kit/nav/Navigation.h"
#include "tests/engine/ContentFolder.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

using engine::Vec3;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Sums the straight pieces between neighbouring corners. An empty path or a single corner gives 0,
// because the loop starts at the second corner.
float PathLength(const std::vector<Vec3>& corners) {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
  return length;
}

// How close the path comes to the box's footprint, in metres (0 when it crosses it).
float Clearance(const std::vector<Vec3>& corners, const ArenaBox& box) {
  // Stays at this huge value when there are fewer than two corners, so a lower bound on the result
  // means something only once the path is known to have a segment.
  float nearest = 1e9f;
  for (size_t i = 1; i < corners.size(); ++i) {
    // The extra step keeps the divisor below from being zero on a very short segment and keeps
    // samples at most about 5 cm apart: 0.12 m gives 2 + 1 = 3 steps of 4 cm.
    const int steps = static_cast<int>(Vec3::Distance(corners[i - 1], corners[i]) / 0.05f) + 1;
    for (int s = 0; s <= steps; ++s) {
      Vec3 p = Vec3::Lerp(corners[i - 1], corners[i], static_cast<float>(s) / steps);
      // Distance beyond the box's half size on each axis, clamped to 0 inside it; height is
      // ignored. For the 2 m crate at (-12, -12), the point (-12, -10.5) gives dx 0 and dz 1.5 - 1
      // = 0.5, so 0.5 m.
      float dx = std::max(std::fabs(p.x - box.centre.x) - box.size.x / 2, 0.0f);
      float dz = std::max(std::fabs(p.z - box.centre.z) - box.size.z / 2, 0.0f);
      nearest = std::min(nearest, std::hypot(dx, dz));
    }
  }
  return nearest;
}

class NavigationTest : public NavFixture {
 protected:
  // The surface builds at its first frame, so without the one-frame run there would be no mesh for
  // the tests to query.
  void SetUp() override {
    surface = NavArena::Build();
    Run(1);
    ASSERT_NE(surface->navMesh(), nullptr);
  }
  kit::NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, PathGoesAroundTheWallKeepingTheAgentRadiusFromEveryBox) {
  std::vector<Vec3> corners;
  // Start and goal face each other across the middle wall. Round an end at x = 20 or -20 the way
  // is at least 21.4 + 1 + 21.4, about 43.7 m, even before the agent's radius is added.
  ASSERT_TRUE(kit::Navigation::FindPath({0, 0, -8}, {0, 0, 8}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().z, -8, 0.01f);
  EXPECT_NEAR(corners.back().z, 8, 0.01f);
  // Round an end of the 40 m wall: far longer than the 16 m straight line.
  EXPECT_GT(PathLength(corners), 40.0f);
  // One cell of tolerance, since the mesh's edges are only as fine as its cells.
  const float allowed = surface->agentRadius - surface->cellSize;
  // Starts at 1 because box 0 is the floor: the whole path lies over its footprint, so its
  // clearance would be 0.
  for (size_t i = 1; i < NavArena::Boxes().size(); ++i)
    EXPECT_GE(Clearance(corners, NavArena::Boxes()[i]), allowed) << "box " << i;
}

TEST_F(NavigationTest, PathAroundACrateBendsAndAnOpenPathIsStraight) {
  std::vector<Vec3> corners;
  ASSERT_TRUE(kit::Navigation::FindPath({-20, 0, -12}, {-4, 0, -12}, corners));
  EXPECT_GE(corners.size(), 3u) << "the crate at (-12, -12) stands in the way";
  // Index 6 is the crate at (-12, -12), so this depends on the order of the list in Boxes().
  EXPECT_GE(Clearance(corners, NavArena::Boxes()[6]), surface->agentRadius - surface->cellSize);
  // The same stretch of x moved to z = -5, between the crate's edge at -11 and the middle wall's
  // face at -0.5, leaves only the two ends as corners.
  ASSERT_TRUE(kit::Navigation::FindPath({-20, 0, -5}, {-4, 0, -5}, corners));
  EXPECT_EQ(corners.size(), 2u);
}

TEST_F(NavigationTest, OnlySolidStaticLevelCollidersCarveTheMesh) {
  struct Case {
    const char* name;
    int layer;
    bool trigger;
    bool rigidBody;
    bool carves;
  };
  // Each row differs from the static crate in one property, so a wrong result points at the rule
  // that failed.
  const Case cases[] = {
      {"static crate", 0, false, false, true},
      {"trigger volume", 0, true, false, false},
      {"crate with a rigid body", 0, false, true, false},
      {"NPC on layer 13", 13, false, false, false},
      {"player on layer 11", 11, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* blocker = NavArena::Box({{0, 1, 15}, {8, 2, 2}}, c.layer);
    blocker->GetComponent<engine::BoxCollider>()->isTrigger = c.trigger;
    if (c.rigidBody) blocker->AddComponent<engine::Rigidbody>()->isKinematic = true;
    surface->Build();
    std::vector<Vec3> corners;
    // The blocker spans x -4 to 4 across the line but leaves room at both sides, so a path exists
    // in every case and only its bend tells whether the box was carved.
    ASSERT_TRUE(kit::Navigation::FindPath({0, 0, 12}, {0, 0, 18}, corners));
    EXPECT_EQ(corners.size() > 2, c.carves);
    engine::GameObject::Destroy(blocker);
    // The frame after the destroy keeps this blocker out of the next case's build.
    Run(1);
  }
}

TEST_F(NavigationTest, UnreachableOrOffMeshEndsFindNoPath) {
  // A closed pen of walls around (20, 20).
  for (ArenaBox wall : {ArenaBox{{20, 1.5f, 17}, {7, 3, 1}}, ArenaBox{{20, 1.5f, 23}, {7, 3, 1}},
                        ArenaBox{{17, 1.5f, 20}, {1, 3, 7}}, ArenaBox{{23, 1.5f, 20}, {1, 3, 7}}})
    NavArena::Box(wall);
  surface->Build();
  std::vector<Vec3> corners;
  // A goal on the mesh but walled in returns false and still fills in the way to the nearest
  // reachable point, here by the pen's outer face at x = 16.5. A goal far off the mesh, below,
  // returns false with no corners.
  EXPECT_FALSE(kit::Navigation::FindPath({0, 0, 20}, {20, 0, 20}, corners));
  ASSERT_FALSE(corners.empty()) << "a partial path leads as near as the mesh allows";
  EXPECT_LT(Vec3::Distance(corners.back(), {16.5f, 0, 20}), 1.5f);
  EXPECT_FALSE(kit::Navigation::FindPath({0, 0, 20}, {0, 50, 20}, corners));
  EXPECT_TRUE(corners.empty());
  Vec3 onMesh;
  EXPECT_FALSE(kit::Navigation::SamplePosition({0, 50, 0}, 2, onMesh));
  // The point hangs 1 m above the floor, within the 2 m reach, and is brought down to the mesh;
  // the one 50 m up is out of reach.
  ASSERT_TRUE(kit::Navigation::SamplePosition({5, 1, 5}, 2, onMesh));
  EXPECT_NEAR(onMesh.y, 0, 0.2f);
}

TEST_F(NavigationTest, RebuildOnDemandTakesNewWallsIn) {
  std::vector<Vec3> corners;
  ASSERT_TRUE(kit::Navigation::FindPath({10, 0, 20}, {10, 0, 26}, corners));
  EXPECT_EQ(corners.size(), 2u);
  NavArena::Box({{10, 1.5f, 23}, {10, 3, 1}});
  ASSERT_TRUE(kit::Navigation::FindPath({10, 0, 20}, {10, 0, 26}, corners));
  EXPECT_EQ(corners.size(), 2u) << "the mesh only changes when built";
  const int generation = surface->generation();
  // Build is reached by its name here, not by a direct call, and the generation counts one step
  // for it.
  surface->Call("Build");
  EXPECT_EQ(surface->generation(), generation + 1);
  ASSERT_TRUE(kit::Navigation::FindPath({10, 0, 20}, {10, 0, 26}, corners));
  EXPECT_GT(corners.size(), 2u);
}

TEST_F(NavigationTest, ASurfaceWithNothingToWalkOnSaysSoAndFindsNoPath) {
  engine::GameObject* island = engine::GameObject::Create("Island");
  auto* empty = island->AddComponent<kit::NavMeshSurface>();
  // Limits the surface to colliders beneath its own object. The island has none, so the build ends
  // without a mesh even though the arena is full of boxes.
  empty->onlyChildren = true;
  empty->Build();
  EXPECT_EQ(empty->navMesh(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("navigation mesh of 'Island': no static colliders to walk on"));
  std::vector<Vec3> corners;
  EXPECT_FALSE(kit::Navigation::FindPath({0, 0, -8}, {0, 0, 8}, corners))
      << "the last surface switched on answers";
  // The meshless surface has become the current one, so the arena's surface must be made current
  // again before paths are found.
  kit::Navigation::SetCurrent(surface);
  EXPECT_TRUE(kit::Navigation::FindPath({0, 0, -8}, {0, 0, 8}, corners));
}

TEST(NavigationWithoutSurfaceTest, QueriesFindNothing) {
  engine::Engine engine({STRIKELINE_CONTENT_DIR, 1});
  // Starts with a corner in it so that the check below shows a failed query empties the list.
  std::vector<Vec3> corners{{1, 2, 3}};
  EXPECT_FALSE(kit::Navigation::FindPath({0, 0, 0}, {5, 0, 5}, corners));
  EXPECT_TRUE(corners.empty());
  Vec3 out;
  EXPECT_FALSE(kit::Navigation::SamplePosition({0, 0, 0}, 5, out));
}

// A level file whose surface builds when the level loads: editing the file
// and loading it again gives the new mesh.
TEST_F(NavigationTest, ALevelFileBuildsItsMeshWhenLoaded) {
  enginetest::ContentFolder folder;
  // Rewrites the same level file with or without a 20 m wall on a 30 m floor, which leaves 5 m to
  // pass at each side. Floor and wall are siblings of the Navigation object, not its children,
  // hence onlyChildren is false.
  auto level = [&folder](bool withWall) {
    std::string wall = withWall ? R"(,{"name": "Wall", "position": [0, 1.5, 0], "scale": [20, 3, 1],
                                      "components": [{"type": "BoxCollider"}]})"
                                : "";
    folder.Write("templates/Level.json", R"({"objects": [{"name": "Level", "children": [
      {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 30], "components": [{"type": "BoxCollider"}]},
      {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.5, "onlyChildren": false}]})" +
                                             wall + "]}]}");
  };
  for (bool withWall : {false, true}) {
    SCOPED_TRACE(withWall ? "with the wall" : "without the wall");
    level(withWall);
    // Each pass has its own engine and assets, so it loads the file just written.
    engine::Engine game({folder.Root(), 3});
    engine::LoadContext ctx("templates/Level.json", &game.assets());
    auto tree = game.assets().Load<engine::Template>("templates/Level.json", ctx);
    ASSERT_TRUE(tree) << (ctx.Ok() ? "" : ctx.Errors().front());
    tree->Instantiate();
    game.Tick(kDt);
    std::vector<Vec3> corners;
    ASSERT_TRUE(kit::Navigation::FindPath({0, 0, -5}, {0, 0, 5}, corners));
    EXPECT_EQ(corners.size() > 2, withWall);
    EXPECT_FLOAT_EQ(kit::Navigation::Current()->agentRadius, 0.5f);
  }
}

// The arrival test players care about: soldiers sent from 20 random points of
// the arena all reach the player, each within a time its path allows.
TEST_F(NavigationTest, SoldiersFromTwentyRandomPointsReachThePlayerInTime) {
  const Vec3 player{0, 0, 25};
  NavArena::Player(player);
  struct Runner {
    kit::NavAgent* agent;
    Vec3 start;
    float limit;
    // Seconds until arrival; negative while still on the way.
    float arrived = -1;
  };
  std::vector<Runner> runners;
  // Twenty soldiers cannot all stand at one point: the crowd rings the player
  // at a few metres, and one pressed against a soldier already there has
  // arrived too.
  constexpr float kNear = 4.0f, kTouching = 1.2f;
  // Arrival spreads outward through the crowd: a soldier touching one that has arrived counts too,
  // and may then count for the next. The caller asks only for runners that have not arrived, so
  // none can match itself.
  auto TouchesArrived = [](const std::vector<Runner>& all, Vec3 at) {
    for (const Runner& other : all)
      if (other.arrived >= 0 && FlatDistance(other.agent->transform().position(), at) < kTouching)
        return true;
    return false;
  };
  // A fixed seed gives the same sequence of random draws on each run.
  engine::Random::InitState(2024);
  while (runners.size() < 20) {
    Vec3 start;
    ASSERT_TRUE(surface->navMesh()->RandomPointAround(player, 60, start));
    std::vector<Vec3> corners;
    // Draws again when the start is under 8 m away, which keeps it well outside the 4 m arrival
    // ring, or when no full path leads to the player.
    if (Vec3::Distance(start, player) < 8 || !kit::Navigation::FindPath(start, player, corners)) continue;
    engine::GameObject* soldier = Soldier(start);
    ASSERT_NE(soldier, nullptr);
    auto* agent = soldier->GetComponent<kit::NavAgent>();
    agent->SetDestination(player);
    // Walking speed over the path, plus slack for turns and the crowd at the end.
    runners.push_back({agent, start, PathLength(corners) / agent->speed * 1.5f + 4.0f});
  }
  float elapsed = 0;
  for (; elapsed < 60; elapsed += kDt) {
    Run(1);
    bool all = true;
    for (Runner& r : runners) {
      Vec3 at = r.agent->transform().position();
      EXPECT_NEAR(at.y, 0, 0.25f) << "soldiers stay on the ground";
      if (r.arrived < 0 && (FlatDistance(at, player) < kNear || TouchesArrived(runners, at)))
        r.arrived = elapsed;
      all = all && r.arrived >= 0;
    }
    if (all) break;
  }
  // Both checks are needed: a runner that never arrived still holds -1, which would pass the time
  // limit.
  for (const Runner& r : runners) {
    EXPECT_GE(r.arrived, 0) << "from (" << r.start.x << ", " << r.start.z << ") never arrived";
    EXPECT_LE(r.arrived, r.limit) << "from (" << r.start.x << ", " << r.start.z << ")";
  }
}

// A loose crate (a rigid body the mesh does not know of) dropped across the
// way: the agent stops at it, re-plans after 2 s, steps aside when that does
// not help, and gets round.
TEST_F(NavigationTest, AStuckAgentReplansThenStepsAsideAndArrives) {
  const Vec3 start{-20, 0, 5}, goal{-20, 0, 20};
  engine::GameObject* crate = NavArena::Box({{-20, 1, 9}, {3, 2, 1}});
  auto* body = crate->AddComponent<engine::Rigidbody>();
  // Kinematic, so the soldier cannot shove the crate out of the way.
  body->isKinematic = true;
  engine::GameObject* soldier = Soldier(start);
  ASSERT_NE(soldier, nullptr);
  auto* agent = soldier->GetComponent<kit::NavAgent>();
  Run(1);
  agent->SetDestination(goal);
  // Walking, about a second to the crate, then two seconds standing at it.
  RunSeconds(3.6f);
  EXPECT_LT(soldier->transform().position().z, 8.5f) << "the crate stops the agent";
  EXPECT_EQ(agent->replanCount(), 1);
  EXPECT_EQ(agent->stepAsideCount(), 0);
  float elapsed = 3.6f;
  for (; elapsed < 20 && !agent->ReachedDestination(); elapsed += kDt) Run(1);
  EXPECT_TRUE(agent->ReachedDestination());
  EXPECT_GE(agent->stepAsideCount(), 1);
  EXPECT_GT(elapsed, 5.0f) << "two stuck spells of 2 s came first";
}

TEST_F(NavigationTest, AgentFollowsATeleportAndStopsOnRequest) {
  engine::GameObject* soldier = Soldier({-20, 0, 20});
  ASSERT_NE(soldier, nullptr);
  auto* agent = soldier->GetComponent<kit::NavAgent>();
  Run(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  // The goal is 6 m from the new place but about 40 m from the old one, so arriving within 3 s
  // shows that the agent plans from where it was put.
  soldier->transform().SetPosition({20, 0, 20});
  agent->SetDestination({20, 0, 26});
  RunSeconds(3);
  EXPECT_TRUE(agent->ReachedDestination());
  EXPECT_LT(Vec3::Distance(soldier->transform().position(), {20, 0, 26}), 0.5f);
  agent->SetDestination({-20, 0, 26});
  RunSeconds(1);
  agent->Stop();
  // Taken before another frame runs, so the distance measured later is the whole drift after the
  // stop.
  const Vec3 stopped = soldier->transform().position();
  RunSeconds(2);
  EXPECT_LT(Vec3::Distance(soldier->transform().position(), stopped), 1.0f) << "slows to a halt";
  EXPECT_FALSE(agent->hasDestination());
}

// A crowd of standing soldiers is told nothing each frame; a change of pace
// or a walk begun reaches the crowd in the frame it is made.
TEST_F(NavigationTest, AnAgentTellsTheCrowdItsSettingsOnlyWhenTheyChange) {
  engine::GameObject* soldier = Soldier({-20, 0, 20});
  ASSERT_NE(soldier, nullptr);
  auto* agent = soldier->GetComponent<kit::NavAgent>();
  Run(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  std::vector<kit::NavCrowdCommand> log;
  // Recording begins after the agent has joined, which leaves the settings sent on joining out of
  // the log.
  surface->crowd()->Record(&log);
  // Returns the settings commands logged since the last call and empties the log, so each check
  // sees only its own frames.
  auto settingsSent = [&] {
    std::vector<kit::NavAgentParams> sent;
    for (const kit::NavCrowdCommand& c : log)
      if (c.kind == kit::NavCrowdCommand::Kind::Params) sent.push_back(c.params);
    log.clear();
    return sent;
  };
  Run(30);
  EXPECT_TRUE(settingsSent().empty()) << "standing still, nothing changed";
  agent->speed = 5;
  Run(1);
  std::vector<kit::NavAgentParams> sent = settingsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].speed, 5);
  agent->SetDestination({20, 0, 20});
  Run(10);
  sent = settingsSent();
  ASSERT_EQ(sent.size(), 1u) << "a walk begun steers round others";
  EXPECT_TRUE(sent[0].avoidOthers);
  // The log is a local that goes before the fixture's engine does, so the crowd must let go of it
  // here.
  surface->crowd()->Record(nullptr);
}

TEST_F(NavigationTest, AnAgentPastAFullCrowdIsReportedAndJoinsWhenAPlaceFrees) {
  surface->maxAgents = 2;
  // The new limit is applied by building again, before any soldier asks for a place.
  surface->Build();
  std::vector<engine::GameObject*> soldiers;
  for (float x : {-20.0f, -15.0f, -10.0f}) soldiers.push_back(Soldier({x, 0, 20}));
  Run(2);
  auto* last = soldiers.back()->GetComponent<kit::NavAgent>();
  EXPECT_FALSE(last->isOnNavMesh());
  EXPECT_TRUE(engine::Log::Contains("the crowd of 'Navigation' is full (maxAgents 2)"));
  // Frees one of the two places; the waiting agent takes it by itself within two frames, with no
  // further call.
  engine::GameObject::Destroy(soldiers.front());
  Run(2);
  EXPECT_TRUE(last->isOnNavMesh());
}

}  // namespace
}  // namespace kittest
