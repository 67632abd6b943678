/*
 * Gives the steps their access to the running game: it advances frames, finds objects and
 * components, and keeps the lines logged during the run. Run copies new log lines after each
 * frame, because the engine's log holds only a tail of them. Restart swaps the engine pointer, so
 * objects found before it must not be used afterwards.
 */
#include "app/ScenarioWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace scenario {

ScenarioWorld::ScenarioWorld(engine::Engine& engine, float dt, std::function<void()> frame,
                             unsigned long long logFrom)
    : engine_(&engine), dt_(dt), frame_(std::move(frame)), logSeen_(logFrom) {
  // Picks up what was logged between `logFrom` and now, before the first frame is run here.
  CollectLog();
}

void ScenarioWorld::Run(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    frame_();
    CollectLog();
  }
}

Outcome ScenarioWorld::Restart() {
  if (!restart_) return Outcome::Fail("a game that can restart", "a run that cannot");
  // A null result replaces the old engine as well, so nothing may look up objects after a failed
  // restart.
  engine_ = restart_();
  if (!engine_) return Outcome::Fail("the game started again", "it could not start; see the log");
  return Outcome::Pass();
}

// Part frames round up: 0.1 s at 0.03 s a frame is 3.33 frames and gives 4. The floor of one
// catches times so short that the small allowance would round them to 0.
long long ScenarioWorld::FramesIn(double seconds, float dt) {
  if (seconds <= 0) return 0;
  // A hair under whole frames counts as whole: 1 s at 1/60 is 60 frames, not 61.
  return std::max(1LL, static_cast<long long>(std::ceil(seconds / dt - 1e-6)));
}

engine::GameObject* ScenarioWorld::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::Scene* scene : {&engine_->ActiveScene(), &engine_->KeepAliveScene()})
    for (engine::GameObject* root : scene->RootObjects()) {
      if (root->name != rootName) continue;
      if (slash == std::string::npos) return root;
      // Roots may share a name, so when this one lacks the child the search goes on to the next.
      if (engine::GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

engine::GameObject* ScenarioWorld::Player() const { return engine::GameObject::FindWithTag("Player"); }

void ScenarioWorld::ForEachObject(const std::function<void(engine::GameObject&)>& fn) const {
  for (engine::Scene* scene : {&engine_->ActiveScene(), &engine_->KeepAliveScene()})
    for (const auto& object : scene->objects())
      if (object && !object->IsDestroyPending()) fn(*object);
}

std::vector<engine::Component*> ScenarioWorld::OnActiveObjects(const engine::TypeInfo& type) const {
  std::vector<engine::Component*> found;
  for (engine::Component* c : All<engine::Component>())
    if (c->Type().IsA(type) && c->gameObject()->activeInHierarchy()) found.push_back(c);
  return found;
}

bool ScenarioWorld::Logged(std::string_view fragment) const {
  return std::ranges::any_of(log_, [fragment](const std::string& l) { return l.find(fragment) != l.npos; });
}

void ScenarioWorld::CollectLog() {
  const auto& tail = engine::Log::Tail();
  const unsigned long long written = engine::Log::LinesWritten();
  // More new lines than the tail holds means the oldest of them are gone already.
  const size_t fresh = static_cast<size_t>(std::min<unsigned long long>(written - logSeen_, tail.size()));
  // With 100 lines seen, 130 written and a tail of 20, the last 20 are added and 10 are lost.
  log_.insert(log_.end(), tail.end() - static_cast<std::ptrdiff_t>(fresh), tail.end());
  logSeen_ = written;
}

}  // namespace scenario
