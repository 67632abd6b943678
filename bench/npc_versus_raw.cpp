// What our layers add to the enemies' frame: the NPC frame (one simulated
// 1/60 s of the test arena with N switched-on soldiers, everything the
// engine runs) against the raw libraries doing the same work: a bare Detour
// crowd on the same mesh fed the same commands, plus the same rays through
// Bullet's own rayTest on the same world, and the same collision objects
// moved in Bullet and the world stepped, as a game on bare Bullet must do to
// keep its soldiers hittable. The commands, moves and rays are recorded from
// the very frames the engine is timed on (the fight grows busier as the
// soldiers close in, so another stretch would be other work), then replayed;
// the bare crowd starts again from the recording's first state at each pass,
// so that it does the work the engine's crowd did instead of drifting away
// from it. Also one ray
// through Physics::Raycast against one through rayTest, and the heap
// allocations per frame. The summary after the console output gives the
// ratios and the cost per soldier.
//
//   NpcFrame/N   Engine::Tick with N fighting soldiers (allocs/frame counted)
//   RawFrame/N   dtCrowd::update with the recorded commands + the recorded moves
//                and a Bullet step + the recorded rays
//   EngineRay/N  one recorded ray through Physics::Raycast
//   RawRay/N     the same ray through btCollisionWorld::rayTest
//   ShippedArena/52  a frame of the game's "Arena" scene (its player, props and
//                effects) with 52 fighting soldiers: time and allocs/frame
//   LevelStart/C "Arena" from the load request to the end of its first frame,
//                its navigation mesh in a warm cache (C = 1) or built (C = 0)
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "bench/NpcArena.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kit/nav/NavMeshCache.h"
#include "kit/nav/Navigation.h"
#include "kit/player/PlayerController.h"

namespace {

using engine::Vec3;
using Ray = engine::PhysicsWorld::RayRecord;

constexpr int kSettleFrames = 120;
constexpr int kRecordFrames = 600;
// The engine is timed over this many frames in each of kRepetitions runs, and
// the raw side replays all of them once in each of its runs.
constexpr int kTimedFrames = 2000;
constexpr int kRepetitions = 5;
constexpr float kLargestAgentRadius = 1.0f;  // as the game's crowd is made
constexpr float kLongestRay = 1e4f;

// A collision object the engine moved in a frame, and where to.
struct Move {
  btCollisionObject* object;
  btTransform pose;
};

struct Recording {
  std::vector<std::vector<kit::NavCrowdCommand>> commands;  // per frame
  std::vector<std::vector<Ray>> rays;                       // per frame
  std::vector<std::vector<Move>> moves;                     // per frame
  std::vector<Ray> allRays;
};

// The poses of every collision object in the world, to see which moved.
std::vector<btTransform> Poses(const btCollisionWorld& world) {
  std::vector<btTransform> poses;
  for (int i = 0; i < world.getNumCollisionObjects(); ++i)
    poses.push_back(world.getCollisionObjectArray()[i]->getWorldTransform());
  return poses;
}

// A bare Detour crowd with the engine crowd's agents as they are now.
class RawCrowd {
 public:
  RawCrowd(dtCrowd& source, dtNavMesh& mesh) : crowd_(dtAllocCrowd()) {
    crowd_->init(source.getAgentCount(), kLargestAgentRadius, &mesh);
    crowd_->setObstacleAvoidanceParams(0, source.getObstacleAvoidanceParams(0));
    // Added in slot order so that each agent keeps its slot number.
    for (int i = 0; i < source.getAgentCount(); ++i) {
      const dtCrowdAgent* a = source.getAgent(i);
      crowd_->addAgent(a->npos, &a->params);
    }
    for (int i = 0; i < source.getAgentCount(); ++i) {
      const dtCrowdAgent* a = source.getAgent(i);
      if (!a->active)
        crowd_->removeAgent(i);
      else if (a->targetState != DT_CROWDAGENT_TARGET_NONE)
        crowd_->requestMoveTarget(i, a->targetRef, a->targetPos);
    }
  }
  ~RawCrowd() { dtFreeCrowd(crowd_); }
  RawCrowd(const RawCrowd&) = delete;
  RawCrowd& operator=(const RawCrowd&) = delete;

  void Apply(const kit::NavCrowdCommand& c) {
    switch (c.kind) {
      case kit::NavCrowdCommand::Kind::Target: {
        const dtQueryFilter* filter = crowd_->getFilter(crowd_->getAgent(c.agent)->params.queryFilterType);
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float onMesh[3];
        crowd_->getNavMeshQuery()->findNearestPoly(&c.at.x, extents, filter, &ref, onMesh);
        if (ref) crowd_->requestMoveTarget(c.agent, ref, onMesh);
        break;
      }
      case kit::NavCrowdCommand::Kind::Stop:
        crowd_->resetMoveTarget(c.agent);
        break;
      case kit::NavCrowdCommand::Kind::Hold: {
        dtCrowdAgent* a = crowd_->getEditableAgent(c.agent);
        dtVcopy(a->npos, &c.at.x);
        dtVset(a->vel, 0, 0, 0);
        break;
      }
      case kit::NavCrowdCommand::Kind::Params: {
        dtCrowdAgentParams params;
        kit::NavCrowd::ToDetour(c.params, params);
        crowd_->updateAgentParameters(c.agent, &params);
        break;
      }
    }
  }
  void Update(float dt) { crowd_->update(dt, nullptr); }
  dtCrowd& detour() const { return *crowd_; }

 private:
  dtCrowd* crowd_;
};

// Bullet's closest-hit ray with the layer test a bare user would write.
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
  LayerRay(const btVector3& from, const btVector3& to, std::uint32_t mask)
      : ClosestRayResultCallback(from, to), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  std::uint32_t mask;
};

bool RawRay(btCollisionWorld& world, const Ray& ray) {
  const Vec3 to = ray.origin + ray.direction.Normalized() * std::min(ray.maxDistance, kLongestRay);
  LayerRay callback(engine::ToBullet(ray.origin), engine::ToBullet(to), ray.layerMask);
  world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
  return callback.hasHit();
}

// One arena at a time (the newest engine is the current one), kept from the
// engine's benchmark to the raw ones of the same soldier count.
struct Fight {
  bench::NpcArena arena;
  std::unique_ptr<RawCrowd> start;  // as the engine's crowd was when recording began
  std::unique_ptr<RawCrowd> raw;
  Recording recording;
  std::vector<kit::NavCrowdCommand> commands;  // the frame being recorded
  std::vector<Ray> rays;
  std::vector<btTransform> before;  // every collision object's pose after the last recorded frame
  bool timed = false;               // the recording holds the engine's timed frames

  explicit Fight(int soldiers) {
    arena.AddSoldiers(soldiers, true);
    for (int i = 0; i < kSettleFrames; ++i) arena.Frame();
    BeginRecording();
    for (int i = 0; i < kRecordFrames; ++i) {
      arena.Frame();
      KeepFrame();
    }
    EndRecording();
  }

  dtNavMesh& mesh() { return arena.surface->navMesh()->mesh(); }
  void Restart() { raw = std::make_unique<RawCrowd>(start->detour(), mesh()); }

  // From here on every frame's commands, rays and moves are kept for the raw
  // side, which starts from the crowd as it is now.
  void BeginRecording() {
    start = std::make_unique<RawCrowd>(arena.surface->crowd()->detour(), mesh());
    Restart();
    recording = {};
    before = Poses(arena.engine.physics().world().bullet());
    // Room for a busy frame, so that recording inside a timed frame rarely takes memory.
    commands.reserve(1024);
    rays.reserve(8192);
    ResumeRecording();
  }
  void ResumeRecording() {
    arena.surface->crowd()->Record(&commands);
    arena.engine.physics().world().RecordRays(&rays);
  }
  // Files the frame just run.
  void KeepFrame() {
    RecordMoves(arena.engine.physics().world().bullet(), before);
    recording.commands.push_back(commands);
    recording.rays.push_back(rays);
    recording.allRays.insert(recording.allRays.end(), rays.begin(), rays.end());
    commands.clear();
    rays.clear();
  }
  void EndRecording() {
    arena.surface->crowd()->Record(nullptr);
    arena.engine.physics().world().RecordRays(nullptr);
  }
  void RecordMoves(btCollisionWorld& world, std::vector<btTransform>& before) {
    std::vector<Move>& moves = recording.moves.emplace_back();
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
      btCollisionObject* object = world.getCollisionObjectArray()[i];
      const size_t at = static_cast<size_t>(i);
      if (object->getWorldTransform() == before[at]) continue;
      moves.push_back({object, object->getWorldTransform()});
      before[at] = object->getWorldTransform();
    }
  }
};

std::unique_ptr<Fight> fight;

Fight& FightOf(int soldiers) {
  static int current = -1;
  if (current != soldiers) {
    fight.reset();
    fight = std::make_unique<Fight>(soldiers);
    current = soldiers;
  }
  return *fight;
}

void Count(benchmark::State& state, const Recording& r) {
  double rays = 0, commands = 0, moves = 0;
  for (size_t i = 0; i < r.rays.size(); ++i) {
    rays += static_cast<double>(r.rays[i].size());
    commands += static_cast<double>(r.commands[i].size());
    moves += static_cast<double>(r.moves[i].size());
  }
  const double frames = static_cast<double>(std::max<size_t>(r.rays.size(), 1));
  state.counters["rays/frame"] = rays / frames;
  state.counters["commands/frame"] = commands / frames;
  state.counters["moves/frame"] = moves / frames;
}

// The frames timed here, in every run, are the ones the raw side replays
// (one unbroken stretch of the fight: nothing else moves it in between): the
// clock runs over the frame alone (the library's pause costs more than a
// small frame), and what recording takes from the heap is not counted.
void BM_NpcFrame(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  if (f.timed) {
    f.ResumeRecording();
  } else {
    f.BeginRecording();
    f.timed = true;
  }
  {
    bench::AllocationCount allocations(state);
    for (auto _ : state) {
      const auto began = std::chrono::steady_clock::now();
      f.arena.Frame();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
      allocations.Pause();
      f.KeepFrame();
      allocations.Resume();
    }
  }
  f.EndRecording();
  Count(state, f.recording);
}

void BM_RawFrame(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  auto& world = static_cast<btDiscreteDynamicsWorld&>(f.arena.engine.physics().world().bullet());
  size_t frame = 0;
  int hits = 0;
  for (auto _ : state) {
    for (const Move& move : f.recording.moves[frame]) {
      move.object->setWorldTransform(move.pose);
      world.updateSingleAabb(move.object);
    }
    world.stepSimulation(bench::kDt, 0, bench::kDt);
    for (const kit::NavCrowdCommand& c : f.recording.commands[frame]) f.raw->Apply(c);
    f.raw->Update(bench::kDt);
    for (const Ray& ray : f.recording.rays[frame]) hits += RawRay(world, ray);
    frame = (frame + 1) % f.recording.rays.size();
    if (frame == 0) {
      state.PauseTiming();
      f.Restart();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(hits);
  Count(state, f.recording);
}

void BM_EngineRay(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  size_t next = 0;
  int hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    const Ray& ray = f.recording.allRays[next];
    hits += engine::Physics::Raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.layerMask);
    next = (next + 1) % f.recording.allRays.size();
  }
  benchmark::DoNotOptimize(hits);
}

void BM_RawRay(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  btCollisionWorld& world = f.arena.engine.physics().world().bullet();
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += RawRay(world, f.recording.allRays[next]);
    next = (next + 1) % f.recording.allRays.size();
  }
  benchmark::DoNotOptimize(hits);
}

// The game's arena as a player meets it, with soldiers added at reachable
// points round the two it ships with, every one switched on. The player
// cannot die, so that the fight goes on for as long as the benchmark runs.
struct ShippedArena {
  engine::Engine engine{{STRIKELINE_CONTENT_DIR, 9}};

  ShippedArena() {
    engine::Log::SetEcho(getenv("BENCH_ECHO") != nullptr);
    RegisterGameTypes();  // the scene holds the game's own components too
    Load(engine);
  }

  static void Load(engine::Engine& engine) {
    engine.sceneLoader().LoadBuildList("build.json");
    engine::SceneManager::LoadScene("Arena");
    engine.Tick(bench::kDt);  // the load, at the end of the frame
    engine.Tick(bench::kDt);  // the scene's first frame: Start builds (or loads) the mesh
  }

  void Fight(int soldiers) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    player->GetComponent<kit::PlayerController>()->invulnerable = true;
    const kit::NavMesh* mesh = kit::Navigation::Current()->navMesh();
    engine::Random::InitState(5);
    for (int i = 2; i < soldiers; ++i) {
      engine::Vec3 at;
      if (mesh->RandomPointAround(player->transform().position(), 40, at))
        kittest::NavArena::Soldier(engine, at, engine::Random::Range(0.0f, 360.0f));
    }
    for (kit::NpcBrain* brain : engine::GameObject::FindObjectsOfType<kit::NpcBrain>()) {
      brain->SetEnabled(true);
      brain->GetComponent<kit::NpcHealth>()->SetEnabled(true);
      brain->GetComponent<kit::NpcAttack>()->SetEnabled(true);
      ++fighting;
    }
  }
  int fighting = 0;
};

void BM_ShippedArena(benchmark::State& state) {
  fight.reset();
  ShippedArena arena;
  arena.Fight(static_cast<int>(state.range(0)));
  for (int i = 0; i < kSettleFrames; ++i) arena.engine.Tick(bench::kDt);
  bench::AllocationCount allocations(state);
  for (auto _ : state) arena.engine.Tick(bench::kDt);
  state.counters["soldiers"] = arena.fighting;
}

void BM_LevelStart(benchmark::State& state) {
  fight.reset();
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "strikeline-bench-navmesh";
  const bool cached = state.range(0) != 0;
  kit::NavMeshCache::SetFolder(cached ? cache.string() : "");
  { ShippedArena warm; }  // builds the mesh once and stores it
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Engine engine{{STRIKELINE_CONTENT_DIR, 9}};
      state.ResumeTiming();
      ShippedArena::Load(engine);
      state.PauseTiming();
      state.counters["cachedMesh"] = kit::Navigation::Current()->navMesh()->fromCache();
    }
    state.ResumeTiming();
  }
  kit::NavMeshCache::SetFolder("");
  std::filesystem::remove_all(cache);
}

void Register() {
  for (int soldiers : {10, 50, 200}) {
    benchmark::RegisterBenchmark("NpcFrame", BM_NpcFrame)
        ->Arg(soldiers)
        ->UseManualTime()
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark("RawFrame", BM_RawFrame)
        ->Arg(soldiers)
        ->Iterations(kTimedFrames * kRepetitions)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark("EngineRay", BM_EngineRay)->Arg(soldiers)->Repetitions(5);
    benchmark::RegisterBenchmark("RawRay", BM_RawRay)->Arg(soldiers)->Repetitions(5);
  }
  benchmark::RegisterBenchmark("ShippedArena", BM_ShippedArena)
      ->Arg(52)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("LevelStart", BM_LevelStart)
      ->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(5);
}

// Keeps each benchmark's median time per iteration for the summary.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.str()] = run.GetAdjustedRealTime() *
                                      benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (auto it = run.counters.find("allocs/frame"); it != run.counters.end())
          allocs[run.run_name.str()] = it->second.value;
      }
  }
  void Print() const {
    std::printf(
        "\nsoldiers  npc frame us  raw frame us  ratio  npc us/soldier  ray ns  raw ray ns  ratio  "
        "allocs/frame\n");
    for (int n : {10, 50, 200}) {
      const std::string arg = "/" + std::to_string(n) + "/repeats:5";
      const std::string npcName = "NpcFrame/" + std::to_string(n) +
                                  "/iterations:" + std::to_string(kTimedFrames) + "/repeats:5/manual_time";
      const std::string rawName = "RawFrame/" + std::to_string(n) +
                                  "/iterations:" + std::to_string(kTimedFrames * kRepetitions) + "/repeats:5";
      const double npc = At(npcName), raw = At(rawName);
      const double ray = At("EngineRay" + arg), rawRay = At("RawRay" + arg);
      auto a = allocs.find(npcName);
      std::printf("%8d  %12.1f  %12.1f  %5.2f  %14.2f  %6.0f  %10.0f  %5.2f  %12.2f\n", n, npc / 1e3,
                  raw / 1e3, npc / raw, npc / 1e3 / n, ray, rawRay, ray / rawRay,
                  a == allocs.end() ? -1.0 : a->second);
    }
    auto shipped = allocs.find("ShippedArena/52/repeats:5");
    std::printf("\nshipped arena, 52 fighting soldiers: %.1f us/frame, %.2f allocs/frame\n",
                At("ShippedArena/52/repeats:5") / 1e3, shipped == allocs.end() ? -1.0 : shipped->second);
    std::printf("level start: %.2f ms with its mesh cached, %.2f ms building it\n",
                At("LevelStart/1/iterations:20/repeats:5") / 1e6,
                At("LevelStart/0/iterations:20/repeats:5") / 1e6);
  }

 private:
  double At(const std::string& name) const {
    auto it = medians.find(name);
    return it == medians.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> medians;
  std::map<std::string, double> allocs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  summary.Print();
  fight.reset();
  benchmark::Shutdown();
}
