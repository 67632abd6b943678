#include "engine/core/Engine.h"

#include <algorithm>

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
  CurrentEngine() = this;
}

Engine::~Engine() {
  // Scenes first: their OnDestroy hooks may still use the engine.
  if (active_) active_->DestroyAll();
  if (keepAlive_) keepAlive_->DestroyAll();
  routines_.Clear();
  calls_.Clear();
  active_.reset();
  keepAlive_.reset();
  CurrentEngine() = previous_;
}

void Engine::SwitchScene(std::unique_ptr<Scene> scene) {
  active_->DestroyAll();
  active_ = std::move(scene);
  time.levelLoadTime = time.time;
}

template <typename Fn>
void Engine::ForEachLiveComponent(Fn fn) {
  for (Scene* scene : LoadedScenes()) {
    auto objects = scene->objects();
    for (auto& o : objects) {
      if (!o->activeInHierarchy()) continue;
      auto components = o->components();
      for (auto& c : components)
        if (c->isActiveAndEnabled() && !c->destroyPending_ && o->activeInHierarchy()) fn(*c);
    }
  }
}

void Engine::RunStarts() {
  ForEachLiveComponent([](Component& c) {
    if (ComponentHooks::IsStarted(c)) return;
    ComponentHooks::MarkStarted(c);
    ComponentHooks::Start(c);
  });
}

void Engine::RunFixedSteps() {
  while (time.NextFixedStep()) {
    time.inFixedStep = true;
    ForEachLiveComponent([](Component& c) {
      if (ComponentHooks::IsStarted(c)) ComponentHooks::FixedUpdate(c);
    });
    physics_.Step(time.fixedDeltaTime);
    time.inFixedStep = false;
  }
}

void Engine::Tick(float unscaledDt) {
  time.BeginFrame(unscaledDt);
  audio_.Advance(time.unscaledDeltaTime);
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachLiveComponent([](Component& c) {
    if (ComponentHooks::IsStarted(c)) ComponentHooks::Update(c);
  });
  routines_.ResumeDue(time);
  calls_.RunDue(time.time);
  ForEachLiveComponent([](Component& c) {
    if (ComponentHooks::IsStarted(c)) ComponentHooks::LateUpdate(c);
  });
  ForEachLiveComponent([](Component& c) {
    if (ComponentHooks::IsStarted(c)) ComponentHooks::OnGUI(c);
  });
  EndOfFrame();
}

void Engine::QueueDestroy(GameObject* object, float delay) {
  if (delay > 0)
    delayedDestroys_.push_back({Ref<GameObject>(object), time.time + delay});
  else
    destroyQueue_.emplace_back(object);
}

void Engine::QueueDestroy(Component* component) { componentDestroyQueue_.emplace_back(component); }

void Engine::EndOfFrame() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due > time.time) {
      ++it;
      continue;
    }
    GameObject::Destroy(it->object.Get());
    it = delayedDestroys_.erase(it);
  }
  // OnDestroy hooks may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& c : components)
      if (Component* raw = c.Get(); raw && raw->gameObject()) raw->gameObject()->DestroyComponentNow(raw);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& o : objects)
      if (GameObject* raw = o.Get()) raw->DestroyNow();
  }
  sceneLoader_.EndOfFrame();
}

}  // namespace engine
