// The engine instance: clock, scenes, routines, scheduled calls, assets and
// platform services, and the frame loop that drives them. One engine is
// current at a time (tests make their own); the static facades (Time,
// SceneManager, Random, Platform, GameObject::Find...) reach it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/CallScheduler.h"
#include "engine/core/FrameLists.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

class Component;
class GameObject;
class Scene;

struct EngineConfig {
  std::filesystem::path contentRoot;  // scenes, templates, data and sounds
  std::uint32_t seed = 0;             // 0 seeds from the clock
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current();

  // One frame that took `unscaledDt` seconds of wall time:
  //   the audio clock (by unscaled time), fixed steps (FixedUpdate, physics, trigger events)
  //   as game time requires,
  //   Start for new components, Update, routines, scheduled calls,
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
  // Its clock moves with unscaled frame time, so audio keeps time while the game is paused.
  AudioSystem& audio() { return audio_; }
  SceneLoader& sceneLoader() { return sceneLoader_; }
  PlatformState& platform() { return platform_; }
  Random& random() { return random_; }
  // Stepped once per fixed step, right after the FixedUpdate pass.
  PhysicsScene& physics() { return physics_; }

  void QueueDestroy(GameObject* object, float delay = 0);
  void QueueDestroy(Component* component);

 private:
  void RunFixedSteps();
  void RunDestroys();
  void EndOfFrame();

  Engine* previous_;
  FrameLists frameLists_;  // before the scenes: outlives every component
  AssetDatabase assets_;
  PhysicsScene physics_;  // before the scenes: outlives every collider
  AudioSystem audio_;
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
