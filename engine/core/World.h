// The ground of a running game: clock, scenes, the frame loop's lists,
// routines, scheduled calls, assets, scene loading, platform services and
// random numbers, and the frame loop that drives them. One world is current
// at a time (tests make their own); the static facades (Time, SceneManager,
// Random, Platform, GameObject::Find...) reach it. The modules above core
// (physics, audio) join the frame loop through FrameSystems; the engine
// (engine/Engine.h) puts them together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/CallScheduler.h"
#include "engine/core/FrameLists.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;

struct WorldConfig {
  std::filesystem::path contentRoot;  // scenes, templates, data and sounds
  std::uint32_t seed = 0;             // 0 seeds from the clock
};

// What the frame loop drives beyond core, at fixed places in the frame.
class FrameSystems {
 public:
  // At the start of every frame, with its unscaled length in seconds.
  virtual void BeginFrame(float unscaledDeltaTime) = 0;
  // Once per fixed step, right after the FixedUpdate pass.
  virtual void FixedStep(float fixedDeltaTime) = 0;

 protected:
  ~FrameSystems() = default;
};

class World {
 public:
  explicit World(WorldConfig config = {}, FrameSystems* systems = nullptr);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World* Current() { return ScopedCurrent<World>::Get(); }

  // One frame that took `unscaledDt` seconds of wall time:
  //   the systems' frame start (the audio clock, by unscaled time), Start for
  //   components that became live since the last frame, fixed steps
  //   (FixedUpdate, then the systems' step: physics and trigger events) as game
  //   time requires, Start for components the fixed steps made live,
  //   Update, routines, scheduled calls,
  //   LateUpdate, OnGUI, then deferred destroys and the scene switch.
  void Tick(float unscaledDt);

  TimeState time;

  Scene& ActiveScene() { return *active_; }
  Scene& KeepAliveScene() { return *keepAlive_; }
  // The keep-alive scene first, then the active one.
  std::array<Scene*, 2> LoadedScenes() { return {keepAlive_.get(), active_.get()}; }
  // Replaces the active scene now (the loader calls this at the end of a frame).
  void SwitchScene(std::unique_ptr<Scene> scene);
  // True while a frame runs or a scene is being switched: scene loads asked
  // for now wait for the end of the frame.
  bool DefersSceneSwitch() const { return inFrame_ || switching_; }

  FrameLists& frameLists() { return frameLists_; }
  RoutineRunner& routines() { return routines_; }
  CallScheduler& calls() { return calls_; }
  AssetDatabase& assets() { return assets_; }
  SceneLoader& sceneLoader() { return sceneLoader_; }
  PlatformState& platform() { return platform_; }
  Random& random() { return random_; }

  void QueueDestroy(GameObject* object, float delay = 0);
  void QueueDestroy(Component* component);

 protected:
  // Destroys both scenes with their hooks; the owner calls it while the
  // systems the hooks may still use are alive.
  void DestroyScenes();

 private:
  void RunFixedSteps();
  void RunDestroys();
  void EndOfFrame();

  ScopedCurrent<World> current_;  // first in, last out: hooks in the scenes' teardown still find this
  FrameSystems* systems_;
  FrameLists frameLists_;  // before the scenes: outlives every component
  AssetDatabase assets_;
  std::unique_ptr<Scene> keepAlive_;
  std::unique_ptr<Scene> active_;
  RoutineRunner routines_;
  CallScheduler calls_;
  SceneLoader sceneLoader_;
  PlatformState platform_;
  Random random_;

  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // The queues being worked off, kept to reuse their storage.
  std::vector<Ref<GameObject>> destroying_;
  std::vector<Ref<Component>> destroyingComponents_;
  bool inFrame_ = false;
  bool switching_ = false;
  bool droppingFixedSteps_ = false;
};

}  // namespace engine
