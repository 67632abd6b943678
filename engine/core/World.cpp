/*
 * Runs the frame in a fixed order and holds back whatever would disturb it. Destroy requests
 * collect in queues while hooks, routines and scheduled calls run; EndOfFrame works them off,
 * compacts both scenes and only then lets the loader switch. The systems pointer may be null, in
 * which case the frame runs without those steps.
 */
#include "engine/core/World.h"

#include <string>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

World::World(WorldConfig config, FrameSystems* systems)
    : current_(this),
      systems_(systems),
      assets_(config.contentRoot),
      keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      sceneLoader_(*this),
      random_(config.seed) {}

World::~World() { DestroyScenes(); }

// The null checks let the destructor call this again after the owner has. The switching flag stays
// set, so loads requested by teardown hooks are deferred.
void World::DestroyScenes() {
  // Scenes first: their OnDestroy hooks may still use the world.
  switching_ = true;
  if (active_) active_->DestroyAll();
  if (keepAlive_) keepAlive_->DestroyAll();
  routines_.Clear();
  calls_.Clear();
  active_.reset();
  keepAlive_.reset();
}

void World::SwitchScene(std::unique_ptr<Scene> scene) {
  // Set before the old scene's hooks run, so DefersSceneSwitch is true for them even outside a
  // frame.
  switching_ = true;
  active_->DestroyAll();
  active_ = std::move(scene);
  switching_ = false;
  time.levelLoadTime = time.time;
}

void World::RunFixedSteps() {
  int steps = 0;
  while (time.NextFixedStep()) {
    time.inFixedStep = true;
    frameLists_.FixedUpdate();
    if (systems_) systems_->FixedStep(time.fixedDeltaTime);
    time.inFixedStep = false;
    // The cap keeps one slow frame from causing ever more steps in the next.
    if (++steps == TimeState::kMaxFixedStepsPerFrame) break;
  }
  long long dropped = steps == TimeState::kMaxFixedStepsPerFrame ? time.DropFixedSteps() : 0;
  // Warns on the first frame of a run of drops; a frame without drops arms the warning again.
  if (dropped > 0 && !droppingFixedSteps_)
    Log::Warning("fixed steps fall behind game time: " + std::to_string(dropped) +
                 " dropped this frame (at most " + std::to_string(TimeState::kMaxFixedStepsPerFrame) +
                 " run per frame)");
  droppingFixedSteps_ = dropped > 0;
}

void World::Tick(float unscaledDt) {
  inFrame_ = true;
  time.BeginFrame(unscaledDt);
  if (systems_) systems_->BeginFrame(time.unscaledDeltaTime);
  frameLists_.RunStarts();
  RunFixedSteps();
  frameLists_.RunStarts();
  frameLists_.Update();
  routines_.ResumeDue(time);
  calls_.RunDue(time.time);
  frameLists_.LateUpdate();
  frameLists_.OnGUI();
  EndOfFrame();
}

void World::QueueDestroy(GameObject* object, float delay) {
  // Due times follow the game clock: a delay of 2 asked for at time 10 is carried out at the end
  // of the first frame whose time has reached 12.
  if (delay > 0)
    delayedDestroys_.push_back({Ref<GameObject>(object), time.time + delay});
  else
    destroyQueue_.emplace_back(object);
}

void World::QueueDestroy(Component* component) { componentDestroyQueue_.emplace_back(component); }

void World::RunDestroys() {
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
    if (d.due > time.time) return false;
    GameObject::Destroy(d.object.Get());
    return true;
  });
  // OnDestroy hooks may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Swapping leaves an empty queue for hooks to add to; appending to the list being walked could
    // invalidate the loop's iterators.
    destroyingComponents_.swap(componentDestroyQueue_);
    // Entries whose component is gone or has no object are skipped.
    for (auto& c : destroyingComponents_)
      if (Component* raw = c.Get(); raw && raw->gameObject()) raw->gameObject()->DestroyComponentNow(raw);
    destroyingComponents_.clear();
    destroying_.swap(destroyQueue_);
    for (auto& o : destroying_)
      if (GameObject* raw = o.Get()) raw->DestroyNow();
    destroying_.clear();
  }
}

void World::EndOfFrame() {
  RunDestroys();
  keepAlive_->Compact();
  active_->Compact();
  // Scene switches happen here and only here, once nothing walks the scenes.
  inFrame_ = false;
  // Runs after the in-frame flag is cleared, so DefersSceneSwitch no longer holds the loader back
  // on the frame's account.
  sceneLoader_.EndOfFrame();
}

}  // namespace engine
