// What our layers add to the enemies' frame: the NPC frame (one simulated
// 1/60 s of the test arena with N switched-on soldiers, everything the
// engine runs) against the raw libraries doing the same work: a bare Detour
// crowd on the same mesh fed the same commands, plus the same rays through
// Bullet's own rayTest on the same world, and the same collision objects
// moved in Bullet and the world stepped, as a game on bare Bullet must do to
// keep its soldiers hittable. The commands, moves and rays are recorded from
// the very frames the engine is timed on (the fight grows busier as the
// soldiers close in, so another stretch would be other work), and the raw
// side replays each stretch of kStretch frames straight after the engine ran
// it, so that both sides are timed under the same load of this shared
// machine (timed minutes apart, their ratio swung by half from run to run).
// The bare crowd is made as the engine's before any soldier joins and is fed
// every call the engine's crowd gets (agents joining and leaving, targets,
// holds, settings and its updates), once and in the order made, so that it
// does exactly the work the engine's crowd did (the crowdsApart counter,
// the largest distance between their agents, says so). Also one ray
// through Physics::Raycast against the same one through rayTest, in
// alternating blocks, and the heap allocations per frame. The summary after
// the console output gives the ratios and the cost per soldier.
//
//   NpcFrame/N   Engine::Tick with N fighting soldiers (allocs/frame counted);
//                rawFrame: the same frames' recorded moves and a Bullet step +
//                the recorded crowd calls and dtCrowd::update + the recorded
//                rays, in us; ratio: the run's engine time over its raw time
//   EngineRay/N  a block of recorded rays through Physics::Raycast, then the
//                same through btCollisionWorld::rayTest: ns per ray of each
//                and their ratio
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
#include <limits>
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

// The fight's first frames (the soldiers joining and settling, then a
// stretch as busy as the timed ones), recorded and replayed on the raw side
// untimed before the first timed run.
constexpr int kSettleFrames = 120;
constexpr int kWarmFrames = 600;
// The engine is timed over this many frames in each of kRepetitions runs; the
// raw side replays each stretch of kStretch of them straight after it.
constexpr int kTimedFrames = 2000;
constexpr int kStretch = 200;
constexpr int kRepetitions = 5;
// Rays timed through the engine, then the same through Bullet, in turn.
constexpr int kRayBlock = 64;
constexpr float kLargestAgentRadius = 1.0f;  // as the game's crowd is made
constexpr float kLongestRay = 1e4f;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point began) {
  return std::chrono::duration<double>(Clock::now() - began).count();
}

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

// A bare Detour crowd set up as the engine's, still empty: fed every call the
// engine's crowd gets from then on, it does exactly the same.
class RawCrowd {
 public:
  RawCrowd(const dtCrowd& source, dtNavMesh& mesh) : crowd_(dtAllocCrowd()) {
    crowd_->init(source.getAgentCount(), kLargestAgentRadius, &mesh);
    crowd_->setObstacleAvoidanceParams(0, source.getObstacleAvoidanceParams(0));
  }
  ~RawCrowd() { dtFreeCrowd(crowd_); }
  RawCrowd(const RawCrowd&) = delete;
  RawCrowd& operator=(const RawCrowd&) = delete;

  void Apply(const kit::NavCrowdCommand& c) {
    switch (c.kind) {
      case kit::NavCrowdCommand::Kind::Add: {
        dtCrowdAgentParams params;
        kit::NavCrowd::ToDetour(c.params, params);
        crowd_->addAgent(&c.at.x, &params);
        break;
      }
      case kit::NavCrowdCommand::Kind::Remove:
        crowd_->removeAgent(c.agent);
        break;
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
      case kit::NavCrowdCommand::Kind::Update:
        crowd_->update(c.dt, nullptr);
        break;
    }
  }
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
// engine's benchmark to the ray one of the same soldier count.
struct Fight {
  bench::NpcArena arena;
  std::unique_ptr<RawCrowd> raw;
  Recording recording;
  size_t replayed = 0;                         // frames of the recording the raw side has run
  int hits = 0;                                // the raw rays', kept so that they are not optimised away
  std::vector<kit::NavCrowdCommand> commands;  // the frame being recorded
  std::vector<Ray> rays;
  std::vector<btTransform> before;  // every collision object's pose after the last recorded frame

  // Recorded from before the first soldier joins, so that the bare crowd
  // sees every agent come, and replayed once before the timed runs.
  explicit Fight(int soldiers) {
    BeginRecording();
    arena.AddSoldiers(soldiers, true);
    for (int i = 0; i < kSettleFrames + kWarmFrames; ++i) {
      arena.Frame();
      KeepFrame();
    }
    ReplayRaw();
    EndRecording();
    recording = {};  // the timed runs count and replay their own frames
    replayed = 0;
  }

  dtNavMesh& mesh() { return arena.surface->navMesh()->mesh(); }
  btDiscreteDynamicsWorld& world() {
    return static_cast<btDiscreteDynamicsWorld&>(arena.engine.physics().world().bullet());
  }

  // From here on every frame's commands, rays and moves are kept for the raw side.
  void BeginRecording() {
    raw = std::make_unique<RawCrowd>(arena.surface->crowd()->detour(), mesh());
    before = Poses(world());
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
    RecordMoves();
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
  void RecordMoves() {
    std::vector<Move>& moves = recording.moves.emplace_back();
    for (int i = 0; i < world().getNumCollisionObjects(); ++i) {
      btCollisionObject* object = world().getCollisionObjectArray()[i];
      const size_t at = static_cast<size_t>(i);
      if (at < before.size() && object->getWorldTransform() == before[at]) continue;
      moves.push_back({object, object->getWorldTransform()});
      if (at < before.size())
        before[at] = object->getWorldTransform();
      else
        before.push_back(object->getWorldTransform());  // one that joined the world
    }
  }

  size_t Unreplayed() const { return recording.rays.size() - replayed; }

  // How far apart the two crowds' agents are, in metres at most (infinite
  // when one has an agent the other has not): 0 while the bare crowd does
  // exactly what the engine's did.
  float CrowdsApart() const {
    dtCrowd& ours = arena.surface->crowd()->detour();
    float apart = 0;
    for (int i = 0; i < ours.getAgentCount(); ++i) {
      const dtCrowdAgent* a = ours.getAgent(i);
      const dtCrowdAgent* b = raw->detour().getAgent(i);
      if (a->active != b->active) return std::numeric_limits<float>::infinity();
      if (a->active) apart = std::max(apart, dtVdist(a->npos, b->npos));
    }
    return apart;
  }

  // The frames recorded since the last replay, through the raw libraries, in
  // order, each timed alone as the engine's are; the seconds they took. Each
  // object ends where the engine left it (its last recorded move), and the
  // arena's bodies are all kinematic or static, so the step moves nothing the
  // engine reads: its next frames are the ones it would have run anyway.
  double ReplayRaw() {
    double seconds = 0;
    for (; replayed < recording.rays.size(); ++replayed) {
      const auto began = Clock::now();
      RawFrame(replayed);
      seconds += SecondsSince(began);
    }
    return seconds;
  }
  void RawFrame(size_t frame) {
    for (const Move& move : recording.moves[frame]) {
      move.object->setWorldTransform(move.pose);
      world().updateSingleAabb(move.object);
    }
    world().stepSimulation(bench::kDt, 0, bench::kDt);
    for (const kit::NavCrowdCommand& c : recording.commands[frame]) raw->Apply(c);
    for (const Ray& ray : recording.rays[frame]) hits += RawRay(world(), ray);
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
// small frame), and what recording and the raw side take from the heap is
// not counted. The ratio is this run's engine time over its raw time.
void BM_NpcFrame(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  const size_t first = f.recording.rays.size();
  double engineSeconds = 0, rawSeconds = 0;
  f.ResumeRecording();
  {
    bench::AllocationCount allocations(state);
    for (auto _ : state) {
      const auto began = Clock::now();
      f.arena.Frame();
      const double seconds = SecondsSince(began);
      state.SetIterationTime(seconds);
      engineSeconds += seconds;
      allocations.Pause();
      f.KeepFrame();
      if (f.Unreplayed() == static_cast<size_t>(kStretch)) rawSeconds += f.ReplayRaw();
      allocations.Resume();
    }
  }
  f.EndRecording();
  rawSeconds += f.ReplayRaw();
  const double frames = static_cast<double>(f.recording.rays.size() - first);
  state.counters["rawFrame"] = rawSeconds * 1e6 / std::max(frames, 1.0);
  state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
  state.counters["crowdsApart"] = f.CrowdsApart();
  Count(state, f.recording);
}

// Blocks of the recorded rays, each through Physics::Raycast and then through
// rayTest; the time reported is the engine's per block.
void BM_EngineRay(benchmark::State& state) {
  Fight& f = FightOf(static_cast<int>(state.range(0)));
  const std::vector<Ray>& all = f.recording.allRays;
  size_t next = 0;
  int hits = 0;
  double engineSeconds = 0, rawSeconds = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    auto began = Clock::now();
    for (size_t i = next; i < next + kRayBlock; ++i) {
      const Ray& ray = all[i % all.size()];
      hits += engine::Physics::Raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.layerMask);
    }
    const double seconds = SecondsSince(began);
    state.SetIterationTime(seconds);
    engineSeconds += seconds;
    began = Clock::now();
    for (size_t i = next; i < next + kRayBlock; ++i) hits += RawRay(f.world(), all[i % all.size()]);
    rawSeconds += SecondsSince(began);
    next = (next + kRayBlock) % all.size();
  }
  benchmark::DoNotOptimize(hits);
  const double rays = static_cast<double>(state.iterations()) * kRayBlock;
  state.counters["ray ns"] = engineSeconds * 1e9 / rays;
  state.counters["raw ray ns"] = rawSeconds * 1e9 / rays;
  state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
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
  // Set before the count starts: a new counter's entry is an allocation of the benchmark's own.
  state.counters["soldiers"] = arena.fighting;
  bench::AllocationCount allocations(state);
  for (auto _ : state) arena.engine.Tick(bench::kDt);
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
    benchmark::RegisterBenchmark("EngineRay", BM_EngineRay)
        ->Arg(soldiers)
        ->UseManualTime()
        ->Repetitions(kRepetitions);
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

// Keeps each benchmark's median time per iteration and counters for the
// summary, and the ratio of each run of the side-by-side ones.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration) {
        if (auto it = run.counters.find("ratio"); it != run.counters.end())
          ratios[name].push_back(it->second);
      } else if (run.aggregate_name == "median") {
        medians[name] = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters) counters[name][counter] = value;
      }
    }
  }
  void Print() const {
    std::printf(
        "\nsoldiers  npc frame us  raw frame us  ratio  npc us/soldier  raw us/soldier  ray ns  raw ray ns  "
        "ratio  allocs/frame  ratio of each run\n");
    for (int n : {10, 50, 200}) {
      const std::string npc = "NpcFrame/" + std::to_string(n) +
                              "/iterations:" + std::to_string(kTimedFrames) + "/repeats:5/manual_time";
      const std::string ray = "EngineRay/" + std::to_string(n) + "/repeats:5/manual_time";
      std::printf("%8d  %12.1f  %12.1f  %5.2f  %14.2f  %14.2f  %6.0f  %10.0f  %5.2f  %12.2f ", n,
                  At(npc) / 1e3, Counter(npc, "rawFrame"), Counter(npc, "ratio"), At(npc) / 1e3 / n,
                  Counter(npc, "rawFrame") / n, Counter(ray, "ray ns"), Counter(ray, "raw ray ns"),
                  Counter(ray, "ratio"), Counter(npc, "allocs/frame"));
      if (auto it = ratios.find(npc); it != ratios.end())
        for (double r : it->second) std::printf(" %.2f", r);
      std::printf("\n");
    }
    const std::string shipped = "ShippedArena/52/repeats:5";
    std::printf("\nshipped arena, 52 fighting soldiers: %.1f us/frame, %.2f allocs/frame\n",
                At(shipped) / 1e3, Counter(shipped, "allocs/frame"));
    std::printf("level start: %.2f ms with its mesh cached, %.2f ms building it\n",
                At("LevelStart/1/iterations:20/repeats:5") / 1e6,
                At("LevelStart/0/iterations:20/repeats:5") / 1e6);
  }

 private:
  double At(const std::string& name) const {
    auto it = medians.find(name);
    return it == medians.end() ? 0.0 : it->second;
  }
  double Counter(const std::string& name, const std::string& counter) const {
    auto it = counters.find(name);
    if (it == counters.end()) return -1.0;
    auto c = it->second.find(counter);
    return c == it->second.end() ? -1.0 : c->second;
  }
  std::map<std::string, double> medians;
  std::map<std::string, std::map<std::string, double>> counters;
  std::map<std::string, std::vector<double>> ratios;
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
