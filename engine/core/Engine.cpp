/*
 * Drives the frame and the work that ends it. Tick sets the clock, passes control through starts,
 * fixed steps, updates, routines and scheduled calls, and then hands over to EndOfFrame.
 * QueueDestroy only records a request; RunDestroys carries it out after the hook passes, so none
 * of them loses an object in mid-walk.
 */
#include "engine/core/Engine.h"

#include <string>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine* Engine::Current() { return CurrentEngine(); }

Engine::Engine(EngineConfig config)
    : previous_(CurrentEngine()),
      assets_(config.contentRoot),
      keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      sceneLoader_(*this),
      random_(config.seed) {
  // The engine that was current is kept in previous_ and restored by the destructor, so nested
  // engines must end in reverse order of creation.
  CurrentEngine() = this;
}

Engine::~Engine() {
  // Scenes first: their OnDestroy hooks may still use the engine.
  switching_ = true;
  if (active_) active_->DestroyAll();
  if (keepAlive_) keepAlive_->DestroyAll();
  routines_.Clear();
  calls_.Clear();
  active_.reset();
  keepAlive_.reset();
  CurrentEngine() = previous_;
}

void Engine::SwitchScene(std::unique_ptr<Scene> scene) {
  // An OnDestroy hook may ask for a scene load; the flag makes DefersSceneSwitch true while the
  // old scene is torn down.
  switching_ = true;
  active_->DestroyAll();
  active_ = std::move(scene);
  switching_ = false;
  time.levelLoadTime = time.time;
}

void Engine::RunFixedSteps() {
  int steps = 0;
  while (time.NextFixedStep()) {
    time.inFixedStep = true;
    frameLists_.FixedUpdate();
    physics_.Step(time.fixedDeltaTime);
    time.inFixedStep = false;
    if (++steps == TimeState::kMaxFixedStepsPerFrame) break;
  }
  long long dropped = steps == TimeState::kMaxFixedStepsPerFrame ? time.DropFixedSteps() : 0;
  if (dropped > 0 && !droppingFixedSteps_)
    Log::Warning("fixed steps fall behind game time: " + std::to_string(dropped) +
                 " dropped this frame (at most " + std::to_string(TimeState::kMaxFixedStepsPerFrame) +
                 " run per frame)");
  // Remembering the state limits the warning to the first frame of a run of dropping frames; a
  // frame that drops nothing arms it again.
  droppingFixedSteps_ = dropped > 0;
}

void Engine::Tick(float unscaledDt) {
  inFrame_ = true;
  time.BeginFrame(unscaledDt);
  audio_.Advance(time.unscaledDeltaTime);
  frameLists_.RunStarts();
  RunFixedSteps();
  // A second pass, so that components which went live during the fixed steps get Start before this
  // frame's Update.
  frameLists_.RunStarts();
  frameLists_.Update();
  routines_.ResumeDue(time);
  calls_.RunDue(time.time);
  frameLists_.LateUpdate();
  frameLists_.OnGUI();
  EndOfFrame();
}

// The delay counts in game time: 2 seconds asked for at time 10 fall due at the end of the first
// frame whose time is 12 or more.
void Engine::QueueDestroy(GameObject* object, float delay) {
  if (delay > 0)
    delayedDestroys_.push_back({Ref<GameObject>(object), time.time + delay});
  else
    destroyQueue_.emplace_back(object);
}

void Engine::QueueDestroy(Component* component) { componentDestroyQueue_.emplace_back(component); }

void Engine::RunDestroys() {
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
    if (d.due > time.time) return false;
    GameObject::Destroy(d.object.Get());
    return true;
  });
  // OnDestroy hooks may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Swapping first leaves the member queue empty for requests made by hooks, so the walked list
    // does not change; those requests are taken in the next round.
    destroyingComponents_.swap(componentDestroyQueue_);
    for (auto& c : destroyingComponents_)
      if (Component* raw = c.Get(); raw && raw->gameObject()) raw->gameObject()->DestroyComponentNow(raw);
    destroyingComponents_.clear();
    destroying_.swap(destroyQueue_);
    for (auto& o : destroying_)
      if (GameObject* raw = o.Get()) raw->DestroyNow();
    destroying_.clear();
  }
}

void Engine::EndOfFrame() {
  RunDestroys();
  keepAlive_->Compact();
  active_->Compact();
  // Scene switches happen here and only here, once nothing walks the scenes.
  inFrame_ = false;
  sceneLoader_.EndOfFrame();
}

}  // namespace engine
