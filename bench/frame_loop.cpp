// Cost of the frame loop against the physical limit of the same work, and of
// the services game code leans on every frame. Each benchmark reports its
// heap allocations per frame (counted by this program's operator new); the
// summary after the console output puts engine and raw loop side by side.
//
//   EngineTick/N/K     Engine::Tick over N active objects with K components
//                      each, every component overriding Update only
//   RawLoop/N/K        the same updates through a vector of heap objects
//                      with one virtual Update each
//   InactiveObjects    Engine::Tick over 10,000 inactive objects
//   PhysicsStep        one fixed step of 1,000 static boxes, 100 walking
//                      kinematic capsules and 50 resting dynamic ones, through
//                      the component layer and on a world made directly
//   Raycast            one Physics::Raycast in that level
//   ScheduledCalls     1,000 components re-invoking an operation on staggered delays
//   Routines           1,000 routines waiting a frame, 1,000 waiting 0.1 s
//   Unload / Destroy   20,000 objects unloaded with their scene, or destroyed one by one
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/Scatter.h"
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

// The raw loop's objects live outside the anonymous namespace, as component
// types do, so that the compiler cannot prove it sees every override and turn
// the virtual calls into direct ones.
namespace rawloop {
struct RawBase {
  virtual ~RawBase() = default;
  virtual void Update() = 0;
};
struct RawSpinner : RawBase {
  int ticks = 0;
  void Update() override;
};
[[gnu::noinline]] void RawSpinner::Update() { ++ticks; }
}  // namespace rawloop

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;


// --- Components ---------------------------------------------------------------

class Spinner : public engine::Component {
  ENGINE_TYPE(Spinner, engine::Component)
 public:
  static void Describe(engine::TypeBuilder<Spinner>&) {}
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

class Repeater : public engine::Component {
  ENGINE_TYPE(Repeater, engine::Component)
 public:
  static void Describe(engine::TypeBuilder<Repeater>& t) { t.Method("Again", &Repeater::Again); }
  float period = 0.5f;
  int calls = 0;
  void Again() {
    ++calls;
    Invoke("Again", period);
  }
};

class Waiter : public engine::Component {
  ENGINE_TYPE(Waiter, engine::Component)
 public:
  static void Describe(engine::TypeBuilder<Waiter>&) {}
  int resumes = 0;
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      ++resumes;
    }
  }
  engine::Routine EveryTenth() {
    for (;;) {
      co_await engine::WaitForSeconds(0.1);
      ++resumes;
    }
  }
};

// A quiet engine for one benchmark.
struct QuietEngine {
  QuietEngine() { engine::Log::SetEcho(false); }
  engine::Engine engine{{{}, 1}};
};

void Warm(engine::Engine& e, int frames = 3) {
  for (int i = 0; i < frames; ++i) e.Tick(kFrame);
}

// --- Update dispatch ----------------------------------------------------------

void BM_EngineTick(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int components = static_cast<int>(state.range(1));
  QuietEngine q;
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* o = engine::GameObject::Create("Spinner");
    for (int k = 0; k < components; ++k) o->AddComponent<Spinner>();
  }
  Warm(q.engine);
  {
    AllocationCount count(state);
    for (auto _ : state) q.engine.Tick(kFrame);
  }
  state.counters["components"] = objects * components;
}

void BM_RawLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0) * state.range(1));
  std::vector<std::unique_ptr<rawloop::RawBase>> all;
  for (int i = 0; i < count; ++i) all.push_back(std::make_unique<rawloop::RawSpinner>());
  {
    AllocationCount allocationCount(state);
    for (auto _ : state) {
      for (auto& c : all) c->Update();
      benchmark::ClobberMemory();
    }
  }
  state.counters["components"] = count;
}

constexpr int kInactive = 10000;

void BM_InactiveObjects(benchmark::State& state) {
  QuietEngine q;
  for (int i = 0; i < kInactive; ++i) {
    engine::GameObject* o = engine::GameObject::Create("Sleeper");
    o->AddComponent<Spinner>();
    o->SetActive(false);
  }
  Warm(q.engine);
  AllocationCount count(state);
  for (auto _ : state) q.engine.Tick(kFrame);
  state.counters["objects"] = kInactive;
}

// --- Physics ------------------------------------------------------------------

constexpr int kBoxes = 1000;
constexpr int kWalkers = 100;
constexpr int kProps = 50;
constexpr float kHalfArea = 100.0f;
constexpr int kRays = 4096;
constexpr float kRayDistance = 50.0f;

// A level: a ground slab, 1,000 static boxes, 100 kinematic capsules that
// walk in circles (NPCs) and 50 dynamic capsules resting among the boxes.
struct Layout {
  Layout() {
    bench::Sequence random;
    boxes.push_back({{0, -0.5f, 0}, {}, {2 * kHalfArea, 1, 2 * kHalfArea}});
    for (int i = 0; i < kBoxes; ++i) boxes.push_back(bench::RandomBox(random, kHalfArea));
    for (int i = 0; i < kWalkers + kProps; ++i)
      capsules.push_back({random.Next(-kHalfArea, kHalfArea), 1, random.Next(-kHalfArea, kHalfArea)});
    for (int i = 0; i < kRays; ++i) rays.push_back(bench::RandomQuery(random, kHalfArea));
  }
  // Where walker `i` stands at step `step`.
  Vec3 Walker(int i, long step) const {
    float angle = 0.05f * static_cast<float>(step) + static_cast<float>(i);
    return capsules[static_cast<size_t>(i)] + Vec3{2 * std::cos(angle), 0, 2 * std::sin(angle)};
  }
  std::vector<bench::Placement> boxes;
  std::vector<Vec3> capsules;  // walkers first, then props
  std::vector<bench::Query> rays;
};

const Layout& SharedLayout() {
  static const Layout layout;
  return layout;
}

// The level as objects with collider and body components.
struct Level {
  Level() {
    const Layout& layout = SharedLayout();
    for (const bench::Placement& box : layout.boxes) {
      engine::GameObject* o = engine::GameObject::Create("Box");
      o->transform().SetPositionAndRotation(box.position, box.rotation);
      o->AddComponent<engine::BoxCollider>()->size = box.size;
    }
    for (int i = 0; i < kWalkers + kProps; ++i) {
      engine::GameObject* o = engine::GameObject::Create(i < kWalkers ? "Walker" : "Prop");
      o->transform().SetPosition(layout.capsules[static_cast<size_t>(i)]);
      o->AddComponent<engine::CapsuleCollider>();
      o->AddComponent<engine::Rigidbody>()->isKinematic = i < kWalkers;
      if (i < kWalkers) walkers.push_back(o);
    }
    for (int i = 0; i < 100; ++i) Step();
  }
  void Step() {
    for (int i = 0; i < kWalkers; ++i)
      walkers[static_cast<size_t>(i)]->transform().SetPosition(SharedLayout().Walker(i, steps));
    ++steps;
    q.engine.physics().Step(kStep);
  }
  QuietEngine q;
  std::vector<engine::GameObject*> walkers;
  long steps = 0;
};

// The same level made straight on the physics world.
struct WorldLevel {
  WorldLevel() {
    const Layout& layout = SharedLayout();
    for (const bench::Placement& box : layout.boxes) {
      engine::ColliderDesc desc;
      desc.shape = engine::ColliderShape::Box({}, box.size);
      desc.pose = {box.position, box.rotation, Vec3::One()};
      world.AddCollider(desc);
    }
    for (int i = 0; i < kWalkers + kProps; ++i) {
      engine::BodySettings settings;
      settings.isKinematic = i < kWalkers;
      engine::ColliderDesc desc;
      desc.shape = engine::ColliderShape::Capsule({}, 0.5f, 2.0f);
      desc.body = world.AddBody({layout.capsules[static_cast<size_t>(i)], {}, settings});
      world.AddCollider(desc);
      if (i < kWalkers) walkers.push_back(desc.body);
    }
    for (int i = 0; i < 100; ++i) Step();
  }
  void Step() {
    for (int i = 0; i < kWalkers; ++i)
      world.SetBodyPose(walkers[static_cast<size_t>(i)], SharedLayout().Walker(i, steps), {});
    ++steps;
    world.Step(kStep);
  }
  engine::PhysicsWorld world;
  std::vector<engine::BodyId> walkers;
  long steps = 0;
};

// Both levels step in turn within each iteration, so that the machine's
// load falls on both alike; each one's share is timed on its own.
void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  WorldLevel direct;
  using Clock = std::chrono::steady_clock;
  Clock::duration components{}, world{};
  AllocationCount count(state);
  for (auto _ : state) {
    auto start = Clock::now();
    level.Step();
    auto middle = Clock::now();
    direct.Step();
    components += middle - start;
    world += Clock::now() - middle;
  }
  auto perStep = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["components_us"] = perStep(components);
  state.counters["world_us"] = perStep(world);
}

void BM_Raycast(benchmark::State& state) {
  Level level;
  const auto& rays = SharedLayout().rays;
  size_t cursor = 0;
  engine::RaycastHit hit;
  AllocationCount count(state);
  for (auto _ : state) {
    const bench::Query& ray = rays[cursor];
    cursor = (cursor + 1) % rays.size();
    benchmark::DoNotOptimize(engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayDistance));
  }
}

// --- Scheduled calls and routines -----------------------------------------------

constexpr int kServices = 1000;

void BM_ScheduledCalls(benchmark::State& state) {
  QuietEngine q;
  for (int i = 0; i < kServices; ++i) {
    auto* r = engine::GameObject::Create("Repeater")->AddComponent<Repeater>();
    r->period = 0.25f + 0.75f * static_cast<float>(i) / kServices;
    r->Invoke("Again", r->period * static_cast<float>(i % 7) / 7.0f);
  }
  Warm(q.engine, 120);
  AllocationCount count(state);
  for (auto _ : state) q.engine.Tick(kFrame);
}

void BM_Routines(benchmark::State& state) {
  QuietEngine q;
  for (int i = 0; i < kServices; ++i) {
    auto* w = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->EveryFrame());
    w->StartRoutine(w->EveryTenth());
  }
  Warm(q.engine, 30);
  AllocationCount count(state);
  for (auto _ : state) q.engine.Tick(kFrame);
}

// --- Unload and destroy ---------------------------------------------------------

constexpr int kCrowd = 20000;

void Populate() {
  for (int i = 0; i < kCrowd; ++i) engine::GameObject::Create("Crowd")->AddComponent<Spinner>();
}

void BM_Unload(benchmark::State& state) {
  QuietEngine q;
  for (auto _ : state) {
    state.PauseTiming();
    Populate();
    state.ResumeTiming();
    q.engine.SwitchScene(std::make_unique<engine::Scene>("Empty", -1));
  }
}

void BM_Destroy(benchmark::State& state) {
  QuietEngine q;
  std::vector<engine::GameObject*> crowd;
  for (auto _ : state) {
    state.PauseTiming();
    Populate();
    crowd.clear();
    for (const auto& o : q.engine.ActiveScene().objects())
      if (o) crowd.push_back(o.get());
    state.ResumeTiming();
    for (engine::GameObject* o : crowd) engine::GameObject::Destroy(o);
    q.engine.Tick(kFrame);
  }
}

BENCHMARK(BM_EngineTick)->Args({100, 1})->Args({1000, 1})->Args({10000, 1})->Args({1000, 5})->Repetitions(5);
BENCHMARK(BM_RawLoop)->Args({100, 1})->Args({1000, 1})->Args({10000, 1})->Args({1000, 5})->Repetitions(5);
BENCHMARK(BM_InactiveObjects)->Repetitions(5);
BENCHMARK(BM_PhysicsStep)->Repetitions(5);
BENCHMARK(BM_Raycast)->Repetitions(5);
BENCHMARK(BM_ScheduledCalls)->Repetitions(5);
BENCHMARK(BM_Routines)->Repetitions(5);
BENCHMARK(BM_Unload)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Destroy)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// Keeps each benchmark's median time per iteration and allocation count for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const auto& name = run.run_name;
      Median& m = medians[name.function_name + (name.args.empty() ? "" : "/" + name.args)];
      m.ns = run.GetAdjustedRealTime() * Scale(run.time_unit);
      for (const auto& [counter, value] : run.counters) m.counters[counter] = value.value;
      m.allocs = m.counters["allocs/frame"];
    }
  }

  void PrintSummary() const {
    std::printf("\n%-12s %16s %12s %12s %16s\n", "objects x k", "engine ns/comp", "raw ns/comp", "engine/raw",
                "allocs/frame");
    for (auto [n, k] : {std::pair{100, 1}, {1000, 1}, {10000, 1}, {1000, 5}}) {
      char args[32];
      std::snprintf(args, sizeof args, "/%d/%d", n, k);
      Median engine = Get(std::string("BM_EngineTick") + args), raw = Get(std::string("BM_RawLoop") + args);
      double per = n * k;
      std::printf("%5d x %-4d %16.2f %12.2f %11.1fx %16.1f\n", n, k, engine.ns / per, raw.ns / per,
                  engine.ns / raw.ns, engine.allocs);
    }
    Median inactive = Get("BM_InactiveObjects");
    std::printf("\ninactive object: %.2f ns each per frame, %.1f allocs/frame\n", inactive.ns / kInactive,
                inactive.allocs);
    Median physics = Get("BM_PhysicsStep");
    double components = physics.counters["components_us"], world = physics.counters["world_us"];
    std::printf(
        "physics step: components %.1f us, world %.1f us, overhead %.1f us (%.1f%%), %.1f allocs/step\n",
        components, world, components - world, 100.0 * (components - world) / world, physics.allocs);
    Median ray = Get("BM_Raycast");
    std::printf("raycast: %.2f us each, 500 per frame %.3f ms\n", ray.ns / 1e3, 500 * ray.ns / 1e6);
    Median calls = Get("BM_ScheduledCalls"), routines = Get("BM_Routines");
    std::printf("scheduled calls (1,000 staggered): %.1f us/frame, %.1f allocs/frame\n", calls.ns / 1e3,
                calls.allocs);
    std::printf("routines (2,000): %.1f us/frame, %.1f allocs/frame\n", routines.ns / 1e3, routines.allocs);
    std::printf("unload 20,000 objects: %.2f ms; destroy 20,000 one by one: %.2f ms\n",
                Get("BM_Unload").ns / 1e6, Get("BM_Destroy").ns / 1e6);
  }

 private:
  struct Median {
    double ns = 0;
    double allocs = 0;
    std::map<std::string, double> counters;
  };
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }
  Median Get(const std::string& name) const {
    auto found = medians.find(name);
    return found == medians.end() ? Median{} : found->second;
  }
  std::map<std::string, Median> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
