// Query cost of PhysicsWorld, and of the Physics facade over collider
// components in an engine scene, against the same queries made straight on
// Bullet. All three hold the same scene: 1,000 static boxes and 100 kinematic
// capsule bodies scattered over 200 m x 200 m. Each benchmark runs one query
// per iteration from a fixed list; the summary gives queries per second and
// the cost ratio (our time / raw time) per query kind. The facade's figure
// includes its check of every collider's transform before each query.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/Scatter.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

constexpr int kBoxes = 1000;
constexpr int kCapsules = 100;
// The list is walked in order and wraps around, so a run of more than 4096 iterations repeats the
// same queries.
constexpr int kQueries = 4096;
constexpr float kHalfArea = 100.0f;
constexpr float kQueryDistance = 50.0f;
constexpr float kCastRadius = 0.3f;
constexpr float kOverlapRadius = 3.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;

using bench::Placement;
using bench::Query;

// The single description from which the three scenes are built. A capsule is only a centre
// position, since the capsules stand upright without rotation.
struct Layout {
  std::vector<Placement> boxes;
  std::vector<Vec3> capsules;
  std::vector<Query> queries;
};

// One sequence feeds boxes, capsules and queries in that order, so changing a count or adding a
// draw shifts everything drawn after it and makes figures hard to compare with earlier runs.
Layout MakeLayout() {
  bench::Sequence random;
  Layout layout;
  for (int i = 0; i < kBoxes; ++i) layout.boxes.push_back(bench::RandomBox(random, kHalfArea));
  for (int i = 0; i < kCapsules; ++i) {
    // The centre sits at half the height, 0.9 m, so the capsule's foot is at y = 0. The braces fix
    // the order of the two draws: x first, then z.
    layout.capsules.push_back(
        {random.Next(-kHalfArea, kHalfArea), kCapsuleHeight / 2, random.Next(-kHalfArea, kHalfArea)});
  }
  for (int i = 0; i < kQueries; ++i) layout.queries.push_back(bench::RandomQuery(random, kHalfArea));
  return layout;
}

// Built on the first call and kept until exit, so the references NextQuery hands out stay valid
// for the whole run.
const Layout& SharedLayout() {
  static const Layout layout = MakeLayout();
  return layout;
}

void Populate(engine::PhysicsWorld& world) {
  for (const Placement& box : SharedLayout().boxes) {
    engine::ColliderDesc desc;
    desc.shape = engine::ColliderShape::Box({}, box.size);
    // The box's size is already in the shape, so the pose carries unit scale.
    desc.pose = {box.position, box.rotation, Vec3::One()};
    world.AddCollider(desc);
  }
  engine::BodySettings kinematic;
  kinematic.isKinematic = true;
  for (Vec3 position : SharedLayout().capsules) {
    engine::ColliderDesc desc;
    desc.shape = engine::ColliderShape::Capsule({}, kCapsuleRadius, kCapsuleHeight);
    // The body comes first, because the collider's description has to name the body it belongs to.
    desc.body = world.AddBody({position, {}, kinematic});
    world.AddCollider(desc);
  }
}

// Both worlds are stepped a while first, as in a running game: Bullet's
// broadphase only settles its trees during steps.
constexpr int kWarmSteps = 100;
// 100 steps of 0.02 s make 2 s of simulated time.
constexpr float kStep = 0.02f;

// The second static exists for its initializer, which fills and steps the world once, on the first
// call. Callers fetch the world before they start measuring, so this setup stays out of the
// timings.
engine::PhysicsWorld& SharedWorld() {
  static engine::PhysicsWorld world;
  static const bool populated = [] {
    Populate(world);
    for (int i = 0; i < kWarmSteps; ++i) world.Step(kStep);
    return true;
  }();
  (void)populated;
  return world;
}

// The same scene as objects with collider components, queried through the
// Physics facade, which checks every collider's transform before each query.
engine::Engine& SharedEngine() {
  // The engine is constructed before the lambda runs, because GameObject::Create takes no engine
  // argument and needs a current one. Being static, it also stays alive for the facade's calls.
  static engine::Engine engine;
  static const bool populated = [] {
    for (const Placement& box : SharedLayout().boxes) {
      engine::GameObject* o = engine::GameObject::Create("Box");
      o->transform().SetPositionAndRotation(box.position, box.rotation);
      o->AddComponent<engine::BoxCollider>()->size = box.size;
    }
    for (Vec3 position : SharedLayout().capsules) {
      engine::GameObject* o = engine::GameObject::Create("Capsule");
      o->transform().SetPosition(position);
      auto* capsule = o->AddComponent<engine::CapsuleCollider>();
      capsule->radius = kCapsuleRadius;
      capsule->height = kCapsuleHeight;
      // Set before the first Tick below, so the capsules enter the simulation as kinematic bodies
      // and don't fall.
      o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    // Tick takes a frame time and steps physics once per fixed step inside it, so this is 2 s of
    // game time, not necessarily 100 physics steps.
    for (int i = 0; i < kWarmSteps; ++i) engine.Tick(kStep);
    return true;
  }();
  (void)populated;
  return engine;
}

// The same scene on a bare Bullet world, built the way Bullet's own samples do.
class RawScene {
 public:
  RawScene() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    for (const Placement& box : SharedLayout().boxes) {
      // Bullet's box takes half extents, hence the 0.5: a box 2 m wide is passed as 1 m.
      auto shape = std::make_unique<btBoxShape>(engine::ToBullet(box.size * 0.5f));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(engine::ToBullet(box.position, box.rotation));
      // The mask has every bit but the static one, so the broadphase makes no pairs between static
      // objects. Queries with Bullet's default filter still find the boxes.
      world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      // Bullet holds raw pointers to the shape and object. Moving the unique_ptrs doesn't move
      // what they own, so those pointers stay good even when the vectors grow.
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(object));
    }
    for (Vec3 position : SharedLayout().capsules) {
      // Bullet's capsule height is the distance between the cap centres, without the caps: 1.8 - 2
      // * 0.4 = 1.0 m.
      auto shape = std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius);
      auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
      // The flags are set before addRigidBody, which reads them to choose the collision group; a
      // body that isn't dynamic goes into the static group, like the boxes.
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setWorldTransform(engine::ToBullet(position, {}));
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(body));
    }
    // With zero substeps Bullet makes one step of exactly the given length per call instead of
    // saving up time, so this is 100 steps.
    for (int i = 0; i < kWarmSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  }
  // The vectors are destroyed before the world, and the world's own destructor visits whatever it
  // still lists, so the objects must be taken out first.
  ~RawScene() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  btDiscreteDynamicsWorld& World() { return world; }

 private:
  // Declaration order matters here: the world points to the four members above it and must be
  // built after them and destroyed before them. The objects come last so that they go before their
  // shapes.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

RawScene& SharedRaw() {
  static RawScene raw;
  return raw;
}

// Raw overlap: the usual Bullet way, a contact test with a sphere object.
struct RawOverlap : btCollisionWorld::ContactResultCallback {
  // Keeps a reference, so the probe must outlive the callback.
  explicit RawOverlap(const btCollisionObject& probe) : probe(probe) {}
  // Bullet calls this per contact point, so an object touching at several points may be listed
  // more than once. The benchmark only asks whether the list is empty.
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // The probe can arrive on either side of the pair; its address tells which side is the object
    // found.
    const btCollisionObject* other =
        a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    // A positive distance is a gap between the surfaces, so only touching or penetrating points
    // count as overlap.
    if (point.getDistance() <= 0) found.push_back(other);
    return 0;
  }
  const btCollisionObject& probe;
  std::vector<const btCollisionObject*> found;
};

// The caller owns the cursor, which goes from 4095 back to 0.
const Query& NextQuery(size_t& cursor) {
  const Query& query = SharedLayout().queries[cursor];
  cursor = (cursor + 1) % SharedLayout().queries.size();
  return query;
}

// Call after the loop, when the iteration count is final. The library divides the first counter by
// the elapsed time; the second is a plain share, so 1024 hits in 4096 queries show as 25. Similar
// shares across the variants suggest that they answer alike.
void CountRate(benchmark::State& state, int hits) {
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

// Runs `cast` (one query; true on a hit) once per iteration over the query set.
template <typename Cast>
void Measure(benchmark::State& state, Cast cast) {
  // Starting at 0 in every run gives each variant and repetition the same sequence of queries.
  size_t cursor = 0;
  int hits = 0;
  for (auto _ : state) hits += cast(NextQuery(cursor));
  CountRate(state, hits);
}

void BM_Raycast_World(benchmark::State& state) {
  engine::PhysicsWorld& world = SharedWorld();
  Measure(state, [&](const Query& q) {
    auto hit = world.Raycast(q.origin, q.direction, kQueryDistance, engine::kAllLayers);
    // Only has_value() is used below, so without this the compiler could drop the work of filling
    // in the rest of the hit.
    benchmark::DoNotOptimize(hit);
    return hit.has_value();
  });
}

void BM_Raycast_Engine(benchmark::State& state) {
  // Called for its effect: the scene must exist before the static facade is queried, and building
  // it here keeps that cost out of the loop.
  SharedEngine();
  engine::RaycastHit hit;
  Measure(state, [&](const Query& q) {
    bool found = engine::Physics::Raycast(q.origin, q.direction, hit, kQueryDistance, engine::kAllLayers);
    benchmark::DoNotOptimize(hit);
    return found;
  });
}

void BM_Raycast_Raw(benchmark::State& state) {
  btDiscreteDynamicsWorld& world = SharedRaw().World();
  Measure(state, [&](const Query& q) {
    btVector3 from = engine::ToBullet(q.origin);
    // Bullet wants end points instead of a direction and a length; the ray is 50 m long when the
    // direction has unit length.
    btVector3 to = engine::ToBullet(q.origin + q.direction * kQueryDistance);
    // Made anew for each query, because it remembers the closest fraction so far and would cut the
    // next ray short.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as PhysicsWorld does
    world.rayTest(from, to, callback);
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    return callback.hasHit();
  });
}

void BM_SphereCast_World(benchmark::State& state) {
  engine::PhysicsWorld& world = SharedWorld();
  Measure(state, [&](const Query& q) {
    auto hit = world.SphereCast(q.origin, kCastRadius, q.direction, kQueryDistance, engine::kAllLayers);
    benchmark::DoNotOptimize(hit);
    return hit.has_value();
  });
}

void BM_SphereCast_Engine(benchmark::State& state) {
  SharedEngine();
  engine::RaycastHit hit;
  Measure(state, [&](const Query& q) {
    bool found = engine::Physics::SphereCast(q.origin, kCastRadius, q.direction, hit, kQueryDistance,
                                             engine::kAllLayers);
    benchmark::DoNotOptimize(hit);
    return found;
  });
}

void BM_SphereCast_Raw(benchmark::State& state) {
  btDiscreteDynamicsWorld& world = SharedRaw().World();
  btSphereShape sphere(kCastRadius);
  Measure(state, [&](const Query& q) {
    btVector3 from = engine::ToBullet(q.origin);
    btVector3 to = engine::ToBullet(q.origin + q.direction * kQueryDistance);
    btCollisionWorld::ClosestConvexResultCallback callback(from, to);
    // A sphere needs no rotation, so both transforms are pure translations and the sweep runs
    // straight from start to end.
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), callback);
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    return callback.hasHit();
  });
}

void BM_OverlapSphere_World(benchmark::State& state) {
  engine::PhysicsWorld& world = SharedWorld();
  // Kept across queries so that its storage can be reused, whereas the facade below returns a new
  // vector each time and its figure includes that.
  std::vector<engine::ColliderId> found;
  Measure(state, [&](const Query& q) {
    world.OverlapSphere(q.origin, kOverlapRadius, engine::kAllLayers, found);
    benchmark::DoNotOptimize(found.data());
    return !found.empty();
  });
}

void BM_OverlapSphere_Engine(benchmark::State& state) {
  SharedEngine();
  Measure(state, [&](const Query& q) {
    std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(q.origin, kOverlapRadius, engine::kAllLayers);
    benchmark::DoNotOptimize(found.data());
    return !found.empty();
  });
}

void BM_OverlapSphere_Raw(benchmark::State& state) {
  btDiscreteDynamicsWorld& world = SharedRaw().World();
  btSphereShape sphere(kOverlapRadius);
  // The probe isn't added to the world; contactTest takes it directly, and only its transform
  // changes between queries.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  RawOverlap callback(probe);
  Measure(state, [&](const Query& q) {
    probe.setWorldTransform(engine::ToBullet(q.origin, {}));
    // Without this, one early hit would make every later query count as a hit. Clearing keeps the
    // capacity.
    callback.found.clear();
    world.contactTest(&probe, callback);
    benchmark::DoNotOptimize(callback.found.data());
    return !callback.found.empty();
  });
}

// Repetitions make the library report aggregates too, among them the median that RateReporter
// keeps. The names must stay BM_, kind, variant, since PrintSummary rebuilds them to look up the
// rates.
BENCHMARK(BM_Raycast_World)->Repetitions(5);
BENCHMARK(BM_Raycast_Engine)->Repetitions(5);
BENCHMARK(BM_Raycast_Raw)->Repetitions(5);
BENCHMARK(BM_SphereCast_World)->Repetitions(5);
BENCHMARK(BM_SphereCast_Engine)->Repetitions(5);
BENCHMARK(BM_SphereCast_Raw)->Repetitions(5);
BENCHMARK(BM_OverlapSphere_World)->Repetitions(5);
BENCHMARK(BM_OverlapSphere_Engine)->Repetitions(5);
BENCHMARK(BM_OverlapSphere_Raw)->Repetitions(5);

// Keeps each run's query rate for the summary printed after the console output.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; otherwise its single run.
    for (const Run& run : runs) {
      auto rate = run.counters.find("queries/s");
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // A single run only fills an empty entry, while a median overwrites it: of five repetitions
      // the first is stored, the next four are passed over, and the median then replaces it.
      bool single = run.run_type == Run::RT_Iteration && !rates.count(run.run_name.function_name);
      if (rate != run.counters.end() && (median || single))
        rates[run.run_name.function_name] = rate->second.value;
    }
  }

  void PrintSummary() const {
    std::printf("\n%-14s %12s %12s %14s %16s %17s\n", "query", "world q/s", "engine q/s", "raw Bullet q/s",
                "cost world/raw", "cost engine/raw");
    for (const char* kind : {"Raycast", "SphereCast", "OverlapSphere"}) {
      double world = Rate(std::string("BM_") + kind + "_World");
      double scene = Rate(std::string("BM_") + kind + "_Engine");
      double raw = Rate(std::string("BM_") + kind + "_Raw");
      // A benchmark left out by a filter has rate 0; its kind is skipped, which also avoids
      // dividing by zero.
      if (world <= 0 || scene <= 0 || raw <= 0) continue;
      // Cost is the inverse of rate, so the ratio is turned round: 3 million raw against 2 million
      // world queries per second gives 1.5, a world query taking half as long again.
      std::printf("%-14s %12.0f %12.0f %14.0f %16.3f %17.3f\n", kind, world, scene, raw, raw / world,
                  raw / scene);
    }
  }

 private:
  double Rate(const std::string& name) const {
    auto found = rates.find(name);
    return found == rates.end() ? 0.0 : found->second;
  }
  // Keyed by the bare function name, without suffixes such as the repetition count.
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  // Removes the flags it knows from argv, so whatever remains is unrecognized and ends the program
  // with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
